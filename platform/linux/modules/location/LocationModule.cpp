/*
 * Exports the factory, with C linkage, that creates the GeoClue provider.
 */
#include "platform/linux/modules/location/GeoClueLocationProvider.h"

extern "C" Q_DECL_EXPORT LocationProvider* plinvarLocationProvider1(const QString& desktopId) {
    return new GeoClueLocationProvider(desktopId);
}
