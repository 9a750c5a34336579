/*
 * Holds one always-passing test so the editors test binary links.
 */
#include <gtest/gtest.h>

TEST(editorsBuild, Links) { SUCCEED(); }
