// A node as QML sees it: the panel map of the record plus the two client-side
// fields, "latency" (absent before any probe) and "is_favorite".
#pragma once

#include "data/models/server_model.h"

#include <QVariantList>
#include <QVariantMap>

QVariantMap serverToVariant(const ServerModel &server);
QVariantList serversToVariant(const QList<ServerModel> &servers);
// The inverse, for a node that QML hands back (a tap on a row).
ServerModel serverFromVariant(const QVariantMap &map);
