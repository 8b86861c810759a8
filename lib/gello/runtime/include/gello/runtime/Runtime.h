// Runtime: the whole public interface of the runtime in one include.
#pragma once

#include "gello/runtime/Collections.h"
#include "gello/runtime/InterfaceDescription.h"
#include "gello/runtime/Invocation.h"
#include "gello/runtime/NativeInterface.h"
#include "gello/runtime/NumberText.h"
#include "gello/runtime/Registry.h"
#include "gello/runtime/ValueInterfaces.h"
#include "gello/runtime/Values.h"
