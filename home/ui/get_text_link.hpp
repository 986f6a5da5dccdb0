#pragma once
// A label with an embedded link that opens the privacy-policy page. The address is a setting and
// is opened only when it is a well-formed https address.
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "engine/ui/text.hpp"

class GetTextLink : public eng::Component {
public:
  static constexpr std::string_view kPrivacyPolicySetting = "links.PrivacyPolicyUrl";
  static constexpr std::string_view kLinkId = "MyLinkID1";

  // Read from the settings file when the component is created.
  std::string PrivacyPolicyUrl;
  eng::Ref<eng::Text> text;

  void awake() override;
  void onPointerClick(const eng::PointerEvent& event) override;
};
