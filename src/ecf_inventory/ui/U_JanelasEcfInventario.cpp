/*
 * Fills three registries in one call: windows by class name, correction handlers by document type,
 * and business classes by numeric log code. The names and codes are lookup keys, so each must
 * match what the registry is asked for. The two document windows are entered twice, once as
 * windows and once through their AcertaInconsistencia.
 */
#include "U_JanelasEcfInventario.h"

#include "U_CadDoctoECF.h"
#include "U_CadDoctoEx.h"
#include "U_CadInventario.h"
#include "U_CadMapaResumo.h"
#include "U_ImportaInventarioAjustadoJanela.h"
#include "U_Inventario.h"
#include "U_MovtoECF.h"
#include "U_ReducaoZ.h"
#include "U_RegistroAcertoInconsistencia.h"
#include "U_RegistroClassesLog.h"
#include "U_RegistroJanelas.h"

void RegistrarJanelasEcfInventario() {
    RegistroJanelas::RegistrarCriada<TF_CadInventario>(QStringLiteral("TF_CadInventario"));
    RegistroJanelas::RegistrarCriada<TF_CadDoctoEx>(QStringLiteral("TF_CadDoctoEx"));
    RegistroAcertoInconsistencia::Registrar(tdDoctoEX, &TF_CadDoctoEx::AcertaInconsistencia);
    RegistroJanelas::RegistrarCriada<TF_ImportaInventarioAjustado>(
        QStringLiteral("TF_ImportaInventarioAjustado"));
    RegistroJanelas::RegistrarCriada<TF_CadDoctoECF>(QStringLiteral("TF_CadDoctoECF"));
    RegistroAcertoInconsistencia::Registrar(tdDoctoECF, &TF_CadDoctoECF::AcertaInconsistencia);
    RegistroJanelas::RegistrarCriada<TF_CadMapaResumo>(QStringLiteral("TF_CadMapaResumo"));
    // Inventory positions re-saved from the integration log (record ZQ50).
    RegistroClassesLog::RegistrarClasse<TInventario>(5001);
    // Z reductions (ZQ07) and coupon items (ZQ08, without a parent object).
    RegistroClassesLog::RegistrarClasse<TReducaoZ>(701);
    // The parent argument calls for a factory of its own; release() hands the new object from its
    // own pointer to the base-class pointer returned.
    RegistroClassesLog::Registrar(801, [](TConexaoServidor* c) -> TNegocioPtr<TClasseNegocio> {
        return TNegocioPtr<TClasseNegocio>(TClasseNegocio::Novo<TMovtoECF>(c, nullptr).release());
    });
}
