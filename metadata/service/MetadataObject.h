#pragma once

// The common root of every object-model interface. Objects are held as std::shared_ptr to an
// interface and viewed as another one through as<T>() (As.h). Every interface derives from this
// root virtually, so an implementation may offer any set of them.
class IMetadataObject {
public:
    virtual ~IMetadataObject() = default;

protected:
    IMetadataObject() = default;
    IMetadataObject(const IMetadataObject&) = default;
    IMetadataObject& operator=(const IMetadataObject&) = default;
};
