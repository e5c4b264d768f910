#include "U_JanelasSintegraGia.h"

#include "U_ExportSINTEGRA.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasSintegraGia() {
    RegistroJanelas::RegistrarCriada<TF_ExportSINTEGRA>(QStringLiteral("TF_ExportSINTEGRA"));
}
