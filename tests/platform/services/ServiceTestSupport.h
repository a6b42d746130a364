#pragma once
// Shared by the service tests: a temporary data folder, the game clock stepped by hand, and the
// services reset afterwards so no test leaks a service into the next.

#include <gtest/gtest.h>

#include <filesystem>

#include "harness/TempFolder.h"
#include "platform/Application.h"
#include "platform/Debug.h"
#include "platform/Time.h"
#include "platform/services/Services.h"

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Setup(_dataDir.path(), true);
        Time::Reset();
        Debug::SetConsoleEnabled(false);
        Debug::ClearCaptured();
        Debug::SetCapture(true);
        Services::Reset();
    }
    void TearDown() override {
        Services::Reset();
        Debug::SetCapture(false);
        Debug::ClearCaptured();
        Debug::SetConsoleEnabled(true);
        Application::Setup({}, true);
    }
    // One frame of game time, then the services' turn, as the main loop runs them.
    void Frame(double delta = 1.0 / 60) {
        Time::BeginFrame(delta);
        Services::Update();
    }
    void RunFor(double seconds) {
        const double end = Time::time() + seconds - 1e-9;
        while (Time::time() < end) Frame();
    }
    const std::filesystem::path& dataDir() const { return _dataDir.path(); }

private:
    TempFolder _dataDir{"rovaro-services"};
};
