#include "sdk/kelvo_sdk_controller.h"
