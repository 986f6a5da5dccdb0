/*
 * Holds fixed notification texts and an empty component; nothing here registers a channel or sends
 * anything.
 */
#pragma once
// A local-notification manager the game does not use, and its channel names.
#include <string_view>

#include "engine/engine.hpp"

namespace corvane::tev {

// The views point at string literals, which live for the whole run, so they can be kept without
// copying.
struct NotificationConstants {
  static constexpr std::string_view MAIN_CHANNEL_ID = "main_channel";
  static constexpr std::string_view MAIN_CHANNEL_NAME = "Default Game Channel";
  static constexpr std::string_view MAIN_CHANNEL_DESCRIPTION = "Generic notifications";
  static constexpr std::string_view REMINDER_CHANNEL_ID = "reminder_channel";
  static constexpr std::string_view REMINDER_CHANNEL_NAME = "Reminder Channel";
  static constexpr std::string_view REMINDER_CHANNEL_DESCRIPTION = "Reminder notifications";
  static constexpr std::string_view SMALL_ICON_NAME = "icon_0";
  static constexpr std::string_view LARGE_ICON_NAME = "icon_1";
};

// Overrides no hook of eng::Component, so it adds no behaviour to an object that holds it.
class NotificationManager : public eng::Component {};

}  // namespace corvane::tev
