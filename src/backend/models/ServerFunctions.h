// The name, request and response of every server function.
#pragma once

#include "backend/models/functions/AccountFunctions.h"
#include "backend/models/functions/MinigameFunctions.h"
#include "backend/models/functions/QuestFunctions.h"
#include "backend/models/functions/SocialFunctions.h"
#include "backend/models/functions/StoreFunctions.h"
#include "backend/models/functions/WorldFunctions.h"
