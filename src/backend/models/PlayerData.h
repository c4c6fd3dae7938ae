// The five records that hold a player's state; `UserDataKeys` names where each is stored.
#pragma once

#include "backend/models/CoreDataJsonConverter.h"
#include "backend/models/UserCoreData.h"
#include "backend/models/UserDailyQuestData.h"
#include "backend/models/UserMinigamesData.h"
#include "backend/models/UserSecondaryData.h"
#include "backend/models/WorldPlayerData.h"
