#pragma once
// Base of the tuning record: a singleton component of RemoteConfig that adds nothing of its own.
#include "core/singleton_mono.hpp"

class RemoteConfig;

class RemoteConfigSDK : public SingletonMono<RemoteConfig> {};
