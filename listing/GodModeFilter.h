#pragma once
// The God Mode filter that the object lists share.
class IObjectInfo;

// Outside God Mode an object is listed only when it is not hidden and access is granted on it;
// in God Mode every object is listed. Sets modMain::iAccess.
bool PassesGodModeFilter(const IObjectInfo& object);
