// Model: the whole public interface of the symbol model in one include.
#pragma once

#include "gello/model/Class.h"
#include "gello/model/Element.h"
#include "gello/model/ElementList.h"
#include "gello/model/Interfaces.h"
#include "gello/model/KindRegistry.h"
#include "gello/model/Members.h"
#include "gello/model/ModelFile.h"
#include "gello/model/Package.h"
#include "gello/model/Scope.h"
#include "gello/model/Values.h"
#include "gello/model/XMI.h"
