/*
 * An empty test that passes once the shell test program builds and links.
 */
#include <gtest/gtest.h>

TEST(shellBuild, Links) { SUCCEED(); }
