#include "U_JanelasSintegraGia.h"

#include "U_ExportGIA.h"
#include "U_ExportSINTEGRA.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasSintegraGia() {
    RegistroJanelas::RegistrarCriada<TF_ExportSINTEGRA>(QStringLiteral("TF_ExportSINTEGRA"));
    RegistroJanelas::RegistrarCriada<TF_ExportGIA>(QStringLiteral("TF_ExportGIA"));
}
