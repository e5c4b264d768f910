#pragma once

// A field of an ECF day file's layout row, read by the import and by its storing step.

#include <QString>

#include "U_ClientDataSet.h"
#include "U_Field.h"

// The field's text; empty when the layout has no such field or it is null.
inline QString CampoNFP(const TClientDataSet* ds, const char* Campo) {
    const TField* f = ds->FindField(QString::fromLatin1(Campo));
    return f == nullptr || f->IsNull() ? QString() : f->AsString();
}
