#pragma once
// Small panels of the home and shop scenes: a notice with a close button, a hidden overlay and an
// empty consent singleton.
#include "core/singleton_mono.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"

class NotifyPanel : public SingletonMono<NotifyPanel> {
public:
  eng::Ref<eng::GameObject> content;
  eng::Ref<eng::Button> btnClose;

  void start() override;
  void Show();
  void OnClose();
};

class OverlayPanel : public eng::Component {
public:
  static inline eng::Ref<OverlayPanel> instance;

  // A newer overlay replaces the older one's component (its object stays); each starts hidden.
  void awake() override;
};

class GDPRController : public SingletonMono<GDPRController> {};
