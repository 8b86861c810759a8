// JSON: the JSON library in one include (interfaces, value classes, encoder).
#pragma once

#include "json/JSONEncoder.h"
#include "json/JSONIntf.h"
#include "json/JSONValues.h"
