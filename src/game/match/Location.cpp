/*
 * Joins the bubble lists of a location's parts into one list, built anew on each call.
 */
#include "game/match/Location.h"

namespace fidgo {

std::vector<FidgoObject*> Location::FidgosList() const {
    std::vector<FidgoObject*> all;
    for (const LocationPart& part : _locationParts) all.insert(all.end(), part.FidgosList().begin(), part.FidgosList().end());
    return all;
}

}  // namespace fidgo
