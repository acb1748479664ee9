#include "engine/ads/AdvertisingService.h"

#include <stdexcept>

namespace engine {

AdvertisingService& AdvertisingService::Current() {
    if (!current_) throw std::logic_error("No advertising service is installed");
    return *current_;
}

void AdvertisingService::Install(std::unique_ptr<AdvertisingService> service) {
    // The old service goes first, so its worker threads are gone before the new one starts.
    current_.reset();
    current_ = std::move(service);
}

}  // namespace engine
