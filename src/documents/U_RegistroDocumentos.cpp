/*
 * Fills two registries at startup of the documents area: one maps log codes to functions that
 * create the object for a connection, the other takes a function that captions a column.
 */
#include "U_RegistroDocumentos.h"

#include "U_DescricaoCampoMovimento.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalImp.h"
#include "U_DoctoFiscalItem.h"
#include "U_RegistroClassesLog.h"

void RegistrarClassesDocumentos() {
    RegistroClassesLog::RegistrarClasse<TDoctoFiscal>(501);
    // release gives up the pointer Create returned, and the new base-typed pointer takes over that
    // ownership.
    RegistroClassesLog::Registrar(601, [](TConexaoServidor* c) -> TNegocioPtr<TClasseNegocio> {
        return TNegocioPtr<TClasseNegocio>(TDoctoFiscalItem::Create(c, nullptr).release());
    });
    RegistroClassesLog::Registrar(901, [](TConexaoServidor* c) -> TNegocioPtr<TClasseNegocio> {
        return TNegocioPtr<TClasseNegocio>(
            TClasseNegocio::Novo<TDoctoFiscalImp>(c, nullptr).release());
    });
    DescricaoCampoMovimento::Registrar(
        [](const QString& NomeCampo) { return TDoctoFiscal::DescricaoCampo(NomeCampo); });
}
