/*
 * Stands in for a real stats provider and turns the calls it receives into text lines in a vector
 * the test owns, so a test can compare their exact order and content. The overrides all end in
 * Record, which can also be told to fail.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "Oru/App/Stats/IStats.h"

namespace Oru::App::Stats::Test {

// Writes each call it receives as one line: the operation, then the event
// name and the properties as key=value.
class RecordingStats final : public IStats {
public:
    explicit RecordingStats(std::vector<std::string>* calls, bool throws = false)
        : calls_(calls), throws_(throws) {}

    void Track(std::string_view eventName, const StatsProperties* properties) override {
        std::string line = "Track " + std::string(eventName);
        if (!properties)
            line += " null";
        else
            for (const auto& [k, v] : *properties) line += " " + k + "=" + ToText(v);
        Record(line);
    }
    void UserSet(const StatsProperties& properties) override {
        std::string line = "UserSet";
        for (const auto& [k, v] : properties) line += " " + k + "=" + ToText(v);
        Record(line);
    }
    void TrackPay(const PayEventData& d) override { Record("TrackPay " + d.orderId); }
    void TrackActive() override { Record("TrackActive"); }
    void TrackLogin() override { Record("TrackLogin"); }
    void TrackRegister(const void*) override { Record("TrackRegister"); }

private:
    void Record(std::string line) {
        // Stored before the throw, so a failing provider still shows that it was called.
        calls_->push_back(std::move(line));
        if (throws_) throw std::runtime_error("provider down");
    }
    // Not owned: the vector must outlive the last call this provider receives.
    std::vector<std::string>* calls_;
    bool throws_;
};

}  // namespace Oru::App::Stats::Test
