#pragma once
// The catwalk of the current level: one platform part per offered kind, then the end platform.
#include <vector>

#include "engine/engine.hpp"

// On each platform part: which clothing kind its mid platform offers, and the kind icons.
class MidPlatformController : public eng::Component {
public:
  int avatarIndex = 0;
  // Child 0 is not an icon; child k + 1 is the icon of kind k.
  eng::Ref<eng::Transform> avatarHolder;

  void setAvatar(int kind);
  int getAvatarIndex() const { return avatarIndex; }
};

// Marks the platform part template.
class PlatformPartController : public eng::Component {};

class PlatformManager : public eng::Component {
public:
  eng::Prefab platformPartObj;
  eng::Prefab endPlatformObj;
  int platformCount = 3;
  eng::Vec3 nextPlatformPos{};
  eng::Vec3 platformStep{0, 0, 15};
  std::vector<eng::Ref<MidPlatformController>> midPlatforms;

  void start() override;

  void makePlatforms();
  void makeNewPlatform();
  void makeEndPlatform();
  void setUpMidPlatdromData();
};
