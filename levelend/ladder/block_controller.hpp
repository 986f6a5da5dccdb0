#pragma once
// One ladder block with its rank number and name, and on a tier block its tier effects and camera;
// and the name and point label of a character standing on the ladder.
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/particles.hpp"
#include "engine/physics.hpp"
#include "engine/ui/text.hpp"

class BlockController : public eng::Component {
public:
  // Set in the editor.
  eng::Ref<eng::Text> rankCount;
  eng::Ref<eng::Collider> collider;
  eng::Ref<eng::Text> textName;  // may be absent
  std::string displayName;
  bool isPoint = false;
  std::vector<eng::Ref<eng::ParticleSystem>> effectShow;  // empty on blocks that hold no tier
  eng::Ref<eng::GameObject> cameraShow;                   // may be absent, as above

  void start() override;
  // With no name, a random one of the name pool.
  void SetTextName(std::optional<std::string> name = std::nullopt);
  void SetTextRank(const std::string& text);
  void ShowEffect();
};

class ShowPointController : public eng::Component {
public:
  // Set in the editor.
  eng::Ref<eng::Text> txt_Point;
  eng::Ref<eng::Text> textName;  // its parent object is the name plate
  std::string displayName;
  bool isPlayer = false;

  void start() override;
  void SetTextName();
  void SetTxtPoint(const std::string& text);
  void OffNameAndPoint();
};
