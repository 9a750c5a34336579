#pragma once
// The board profile of each model (BoardProfile.h): one file per model in its folder
// (Zorla308BoardProfile.cpp ...), written in the same shape so that they read side by side.
#include "editors/common/BoardProfile.h"

const TBoardProfile& Zorla304BoardProfile();
const TBoardProfile& Zorla307BoardProfile();
const TBoardProfile& Zorla308BoardProfile();
const TBoardProfile& Zorla312BoardProfile();
const TBoardProfile& ZorlaVantoBoardProfile();
const TBoardProfile& ZKovra304BoardProfile();
const TBoardProfile& Zorla1700BoardProfile();
