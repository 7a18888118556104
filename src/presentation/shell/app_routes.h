// The app's route table. Each screen adds its route here as it lands.
#pragma once

#include "core/config/brand_config.h"
#include "route_table.h"

// The table for the installed brand record.
RouteTable appRoutes();
// The table for `brand`: "/about" shows that brand's about screen.
RouteTable appRoutes(Brand brand);
