/*
 * Hands four window classes to RegistroJanelas, each under a text key spelled like its class name.
 * The compiler doesn't check the text, so renaming a class leaves its key unchanged.
 */
#include "U_JanelasSintegraGia.h"

#include "U_CadDipam.h"
#include "U_CadFundamentoLegal.h"
#include "U_ExportGIA.h"
#include "U_ExportSINTEGRA.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasSintegraGia() {
    RegistroJanelas::RegistrarCriada<TF_ExportSINTEGRA>(QStringLiteral("TF_ExportSINTEGRA"));
    RegistroJanelas::RegistrarCriada<TF_ExportGIA>(QStringLiteral("TF_ExportGIA"));
    RegistroJanelas::RegistrarCriada<TF_CadFundamentoLegal>(
        QStringLiteral("TF_CadFundamentoLegal"));
    RegistroJanelas::RegistrarCriada<TF_CadDipam>(QStringLiteral("TF_CadDipam"));
}
