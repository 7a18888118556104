// The app's route table. Each screen adds its route here as it lands.
#pragma once

#include "route_table.h"

RouteTable appRoutes();
