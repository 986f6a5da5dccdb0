#pragma once
// Frame-rate meter for development builds: a button at the top-left corner with the smoothed
// frame time, the frame rate and its running average, green above 55 fps; a press restarts the
// average.
#include <string>

#include "engine/engine.hpp"
#include "engine/ui/gui.hpp"

class FpsHelper : public eng::Component {
public:
  // The last created meter.
  static eng::Ref<FpsHelper> Instance();
  static void Instance(eng::Ref<FpsHelper> value);

  eng::GuiStyle style;
  // Measured from the top-left corner of the screen, in pixels.
  eng::Rect buttonRect{};
  int avgSampleCount = 0;
  float avgFps = 0.f;
  float frameMs = 0.f;
  float fps = 0.f;
  float smoothedDeltaTime = 0.f;  // seconds, real time

  void awake() override;
  void update() override;
  void onGui(eng::Gui& gui) override;

  void ResetAvgFps();
  void UpdateCumulativeMovingAverageFPS(float newFps);
  void setRectButton(int width, int height);

private:
  // " 16.7ms 060fps 060.0Avg" for the current values.
  std::string ButtonText() const;
};
