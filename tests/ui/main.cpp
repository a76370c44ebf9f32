// Test entry of the window tests: one QApplication for every test.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/detached_work.h"
#include "ui/application.h"

namespace {

int run(int argc, char** argv) {
    // The window tests draw off screen unless told otherwise (also while tests are listed).
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    tovi::ui::setUpApplication("Tovisoft:KelvoStandardFrame");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
    // Background services of a finished test may still be fetching on their own threads.
    tovi::endProcess(run(argc, argv), std::chrono::seconds(5));
}
