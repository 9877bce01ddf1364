#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <window/form.h>

int main(int argc, char** argv)
{
    // Pixels must not depend on the desktop the tests happen to run on.
    for (const char* name : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_USE_PHYSICAL_DPI", "QT_AUTO_SCREEN_SCALE_FACTOR"})
        unsetenv(name);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (const char* screens = std::getenv("PARUKEMU2_TEST_SCREENS"))  // a file that lays out several screens
        setenv("QT_QPA_PLATFORM", (std::string("offscreen:configfile=") + screens).c_str(), 1);
    if (const char* scale = std::getenv("PARUKEMU2_TEST_SCALE_FACTOR"))
        setenv("QT_SCALE_FACTOR", scale, 1);  // a screen of another density, chosen by the test's entry
    testing::InitGoogleTest(&argc, argv);
    window::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
