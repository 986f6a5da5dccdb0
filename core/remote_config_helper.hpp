#pragma once
// Turning remote-config texts into typed values: a stored flag, text-to-array conversions and a
// conversion of a JSON object into the fields of a record. A record takes part by describing its
// public fields in a RemoteRecord specialisation.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/remote_config.hpp"
#include "engine/json_load.hpp"

// One public field of a record: its member name in the JSON text and the member itself.
template <class T, class M>
struct RemoteField {
  std::string_view name;
  M T::*member;
};

template <class T, class M>
constexpr RemoteField<T, M> remoteField(std::string_view name, M T::*member) {
  return {name, member};
}

// Specialise with `static constexpr auto fields = std::make_tuple(remoteField("Name", &T::Name), ...);`
template <class T>
struct RemoteRecord;

template <>
struct RemoteRecord<InterAdConfigs> {
  static constexpr auto fields =
      std::make_tuple(remoteField("Enable", &InterAdConfigs::Enable), remoteField("DelayFirst", &InterAdConfigs::DelayFirst),
                      remoteField("DelayBetween", &InterAdConfigs::DelayBetween));
};

template <>
struct RemoteRecord<VersioningRemoteData> {
  static constexpr auto fields = std::make_tuple(remoteField("ForceUpdate", &VersioningRemoteData::ForceUpdate),
                                                 remoteField("LastVersion", &VersioningRemoteData::LastVersion));
};

// The conversions of one JSON value; empty when the value does not convert (null included).
namespace remote_value {
using Json = nlohmann::ordered_json;
// A string gives its own text, other values their JSON text; null gives nothing.
std::optional<std::string> Text(const Json& value);
// Numbers, numeric strings and bools (1 or 0); nothing that is not finite as a float.
std::optional<float> Float(const Json& value);
// Integers, numbers rounded half to even, integer strings and bools, within 32 bits.
std::optional<int> Int(const Json& value);
// Bools, numbers (non-zero is true) and the strings "true" and "false" in any case.
std::optional<bool> Bool(const Json& value);
// The text read as a JSON object; throws std::invalid_argument (eng::JsonError for text that is
// not JSON) naming `caller` otherwise.
Json Object(std::string_view text, std::string_view caller);
}  // namespace remote_value

class RemoteConfigHelper {
public:
  RemoteConfigHelper() = delete;

  // Stored under "isSetDefaultRemoteValues": true exactly when the stored integer is 1.
  static bool isSetDefaultRemoteValues();
  static void isSetDefaultRemoteValues(bool value);

  // The text split at every separator, each piece a float; the fallback unchanged when the text
  // is empty or any piece is empty or not a number.
  static std::vector<float> GetFloatArray(std::string_view text, char separator, const std::vector<float>& fallback);

  // The text form of each member's value of a JSON object, in the text's member order (a null
  // member gives an empty text). Throws on malformed JSON or a text that is not an object.
  static std::vector<std::string> GetStringArray(std::string_view json);

  template <class T>
  static constexpr bool IsGenericList() {
    return IsVector<T>::value;
  }

  // The JSON text read into a new T (for example a std::vector of numbers or texts). Throws
  // eng::JsonError naming the element when the text is not JSON or a number does not fit.
  template <class T>
  static T ParseToList(std::string_view json) {
    const std::string name = "RemoteConfigHelper.ParseToList";
    return eng::jsonRead<T>(eng::parseJsonOrThrow<remote_value::Json>(json, name), name);
  }

  template <class T>
  static T GetObject() {
    return T();
  }

  // A new T whose described fields are taken from the members of the same name: texts, floats,
  // ints and bools converted leniently, lists read as they are, nested records converted from
  // their member's text. A missing member, or one that does not convert, leaves its field as it
  // was, unreported. Throws on malformed JSON or a text that is not an object.
  template <class T>
  static T CastToClass(std::string_view json) {
    const remote_value::Json members = remote_value::Object(json, "RemoteConfigHelper.CastToClass");
    T record = GetObject<T>();
    std::apply([&](const auto&... field) { (SetField(record, field, members), ...); }, RemoteRecord<T>::fields);
    return record;
  }

private:
  template <class U>
  struct IsVector : std::false_type {};
  template <class U, class A>
  struct IsVector<std::vector<U, A>> : std::true_type {};

  template <class T, class M>
  static void SetField(T& record, const RemoteField<T, M>& field, const remote_value::Json& members) {
    auto it = members.find(std::string(field.name));
    if (it == members.end()) return;
    const remote_value::Json& value = *it;
    M& target = record.*(field.member);
    if constexpr (std::is_same_v<M, std::string>) {
      if (auto v = remote_value::Text(value)) target = *v;
    } else if constexpr (std::is_same_v<M, bool>) {
      if (auto v = remote_value::Bool(value)) target = *v;
    } else if constexpr (std::is_same_v<M, int>) {
      if (auto v = remote_value::Int(value)) target = *v;
    } else if constexpr (std::is_same_v<M, float>) {
      if (auto v = remote_value::Float(value)) target = *v;
    } else if constexpr (IsGenericList<M>()) {
      try {
        target = eng::jsonRead<M>(value, "RemoteConfigHelper.CastToClass", std::string(field.name));
      } catch (const eng::JsonError&) {
        // a list that does not read is left as it was
      }
    } else {
      static_assert(requires { RemoteRecord<M>::fields; }, "a record field needs a RemoteRecord description");
      auto text = remote_value::Text(value);
      if (!text || text->empty()) return;
      try {
        target = CastToClass<M>(*text);
      } catch (const std::exception&) {
        // a nested record that does not convert is left as it was
      }
    }
  }
};
