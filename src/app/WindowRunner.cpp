#include "app/WindowRunner.h"

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "app/InputRecorder.h"
#include "app/InputScript.h"
#include "app/RunReport.h"
#include "platform/app/ApplicationEvents.h"
#include "platform/app/QuitSignals.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/SteadyClock.h"
#include "platform/haptics/GameControllerRumble.h"
#include "platform/haptics/HapticsDevice.h"
#include "platform/render/PngFile.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"
#include "progression/GameProgressManager.h"

namespace {

constexpr double DEFAULT_FRAME_RATE = 60.0;

// The picture takes its name once it is whole, so whoever sees the name (a viewer, a test waiting
// for that frame) never reads half a picture.
void WriteScreenshot(engine::World& world, const std::string& file) {
    engine::ImageRgba image;
    if (!world.GetSystem<engine::Renderer>()->Backend().ReadPixels(image))
        throw std::runtime_error("screenshot: the renderer has no pixels to read");
    const std::string partial = file + ".part";
    std::error_code error;
    try {
        engine::PngFile::Write(partial, image);
        std::filesystem::rename(partial, file, error);
    } catch (const std::runtime_error&) {
        error = std::make_error_code(std::errc::io_error);
    }
    if (error) {
        std::filesystem::remove(partial, error);
        throw std::runtime_error(file + ": cannot write the PNG file");
    }
    world.GetLog().Write(engine::LogLevel::Info,
                         "screenshot of frame " + std::to_string(world.GetTime().FrameCount()) + " written to " + file);
}

}  // namespace

WindowRunner::WindowRunner(WindowRunOptions options) : m_options(std::move(options)) {
    if (m_options.screenshotFrame < 1) throw std::invalid_argument("--screenshot-frame must be 1 or more");
}

void WindowRunner::SwapInDeviceBackends(engine::World& world) {
    // The game session builds every system with its headless back-end; the window swaps in the devices.
    world.GetSystem<engine::Renderer>()->SetBackend(engine::CreateRenderBackend(engine::RenderBackendKind::OpenGL));
    world.GetSystem<engine::AudioSystem>()->SetDevice(
        engine::CreateAudioDevice(engine::AudioDeviceKind::Sdl, world.GetLog()));
    world.GetSystem<engine::HapticsDevice>()->SetOutput(std::make_unique<engine::GameControllerRumble>());
}

bool WindowRunner::WriteScreenshotIfDue(engine::World& world) {
    if (m_options.screenshotFile.empty() || world.GetTime().FrameCount() != m_options.screenshotFrame) return false;
    WriteScreenshot(world, m_options.screenshotFile);
    return true;
}

// A player's F12 must not end the game: a picture that cannot be written is only logged.
void WindowRunner::WriteAskedScreenshot(engine::World& world, const std::string& dataDirectory) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(dataDirectory) / "screenshots";
    fs::path file = folder / ("frame-" + std::to_string(world.GetTime().FrameCount()) + ".png");
    try {
        fs::create_directories(folder);
        WriteScreenshot(world, file.string());
    } catch (const std::exception& e) {
        world.GetLog().Write(engine::LogLevel::Error, std::string("screenshot not saved: ") + e.what());
    }
}

int WindowRunner::Run() {
    // The data folder is taken before anything shows: a refused game opens no window. The window
    // is made next and goes last: the renderer's GL objects die with the session, while the
    // context still exists.
    auto lock = GameSession::TakeDataFolder(GameSession::DataDirectoryOf(m_options.session));
    engine::Window window(m_options.window);
    SessionOptions sessionOptions = m_options.session;
    sessionOptions.screenWidth = window.DrawableWidth();
    sessionOptions.screenHeight = window.DrawableHeight();
    GameSession session(sessionOptions, std::move(lock));
    engine::World& world = session.GetWorld();
    RunReport report(world);
    SwapInDeviceBackends(world);
    window.UpdateScreen(world);
    InputScript script;
    if (!m_options.inputFile.empty()) script = InputScript::Load(m_options.inputFile);
    session.Start();
    std::optional<InputRecorder> recorder;
    if (!m_options.recordFile.empty())
        recorder.emplace(m_options.recordFile, ZDGameplay::GameProgressManager::CurrentLevel(), m_options.session.seed);

    // A screenshot, scripted or recorded run steps a fixed 1/60 s per frame, as headless runs do,
    // so its image and its course repeat (its frame cost measures the same frames on every run)
    // and its recording plays back headless frame for frame.
    const bool fixedStep = !m_options.screenshotFile.empty() || !m_options.inputFile.empty() || recorder.has_value();
    double last = engine::SteadyClock::Seconds();
    while (window.PumpEvents(world)) {
        if (int signal = engine::QuitSignals::Requested()) {
            world.GetLog().Write(engine::LogLevel::Info, std::string(engine::QuitSignals::Name(signal)) + ": the game quits");
            break;
        }
        double now = engine::SteadyClock::Seconds();
        if (!script.Apply(static_cast<int>(world.GetTime().FrameCount()) + 1, world)) break;
        world.Tick(fixedStep ? 1.0f / 60.0f : static_cast<float>(now - last));
        if (recorder) recorder->AfterFrame(world);
        last = now;
        if (WriteScreenshotIfDue(world)) break;
        if (window.TakeScreenshotRequest()) WriteAskedScreenshot(world, session.DataDirectory());
        window.SwapBuffers();
        if (world.GetTime().FrameCount() >= m_options.measureFrom)
            report.AddFrameCost((engine::SteadyClock::Seconds() - now) * 1000.0);
        if (world.Application().IsQuitting()) break;
        if (m_options.frames > 0 && world.GetTime().FrameCount() >= m_options.frames) break;
        if (!m_options.screenshotFile.empty()) continue;  // a picture need not wait for the display
        int target = world.Application().TargetFrameRate();
        if (target > 0 || !window.HasVsync() || window.IsMinimized()) {
            double frameSeconds = 1.0 / (target > 0 ? target : DEFAULT_FRAME_RATE);
            engine::SteadyClock::Sleep(frameSeconds - (engine::SteadyClock::Seconds() - now));
        }
    }
    session.Quit();
    if (recorder) recorder->Write(static_cast<int>(world.GetTime().FrameCount()));
    if (!m_options.reportFile.empty())
        RunReport::Write(report.Build(static_cast<int>(world.GetTime().FrameCount()), m_options.session.seed),
                         m_options.reportFile);
    return 0;
}
