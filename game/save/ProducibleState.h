#pragma once
#include <string>

#include "game/core/ProducibleItemType.h"

namespace oatvale {

// The record of one production: producing (neither flag), waiting in a generator queue, or ready.
struct ProducibleState {
    ProducibleState() = default;
    explicit ProducibleState(std::string id) : Id(std::move(id)) {}

    // A random UUID in its 36-character lower-case form, fixed at creation.
    std::string Id;
    ProducibleItemType Type = ProducibleItemType::Corn;
    // Seconds of production accumulated so far.
    float TotalTime = 0;
    bool IsReady = false;
    bool IsWaiting = false;

    bool operator==(const ProducibleState&) const = default;
};

}  // namespace oatvale
