/*
 * Runs the tests headless; the platform is chosen before the Application is made.
 */
#include <gtest/gtest.h>

#include <window/form.h>
#include <window/inspect.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    window::UseHeadlessPlatform(window::ScreenOfTheTestEntry());
    window::Application app(argc, argv);
    return RUN_ALL_TESTS();
}
