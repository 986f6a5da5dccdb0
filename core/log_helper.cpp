/*
 * Passes each text to the engine's log; Debug messages go out at info level.
 */
#include "core/log_helper.hpp"

#include "engine/log.hpp"

void LogHelper::Debug(std::string_view text) { eng::log().info(text); }
void LogHelper::Warning(std::string_view text) { eng::log().warning(text); }
void LogHelper::Error(std::string_view text) { eng::log().error(text); }
