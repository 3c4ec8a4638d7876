#include "catalog/object_code.h"

namespace {

bool isObjectCode(int code) {
    return code >= 0 && code < kObjectCodeCount;
}
bool isSizeObject(int number) {
    return number >= 0 && number < kSizeObjectCount;
}

}  // namespace

const char* objectShortName(int code) {
    return isObjectCode(code) ? kObjectShortNames[code] : "";
}

const char* objectLongName(int code) {
    return isObjectCode(code) ? kObjectLongNames[code] : "";
}

const char* objectPanelKind(int code) {
    return isObjectCode(code) ? kObjectPanelKinds[code] : "";
}

const char* sizeObjectName(int number) {
    return isSizeObject(number) ? kSizeObjects[number].name : "";
}

double sizeObjectDiameterKm(int number) {
    return isSizeObject(number) ? kSizeObjects[number].diameterKm : 0.0;
}

double sizeObjectDiameterMiles(int number) {
    return sizeObjectDiameterKm(number) * kMilesPerKilometre;
}
