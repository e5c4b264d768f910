/*
 * Implements a code row of any of the three lists of any federal tax. The family and the kind
 * together select the table and the code column, and the key is copied from the TParamFederal
 * header that owns the row.
 */
#include "U_ParamFederalItem.h"

#include "U_DialetoSQL.h"
#include "U_ParamFederal.h"

TParamFederalItem::TParamFederalItem(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                     const TFamiliaParamFederal& Familia,
                                     TTipoListaParamFederal Tipo, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent), FFamilia(Familia), FTipo(Tipo) {
    // Runs after FFamilia and FTipo are set, so a new item starts with its header's key.
    AcertarChaveObjetoFilho(ObjetoPai);
}

TParamFederalItem::~TParamFederalItem() = default;

QString TParamFederalItem::PegarNomeTabelaSQL() const {
    return FFamilia.Listas[FTipo].Tabela;
}

void TParamFederalItem::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* cabecalho = qobject_cast<const TParamFederal*>(ObjetoPai);
    // The cast also gives null for a parent of another class, and the key then stays as it was.
    // The copy does not follow later changes to the header, so this must be called again after
    // them.
    if (cabecalho == nullptr)
        return;
    cod_fcontribuinte = cabecalho->cod_fcontribuinte;
    dta_vigencia = cabecalho->dta_vigencia;
    Setcnpj_licenca(cabecalho->cnpj_licenca());
}

QString TParamFederalItem::SQLListarFilhos() {
    // The key is read from the header and not from this object's own copy, so the query follows
    // the header's current values.
    const auto* cabecalho = qobject_cast<const TParamFederal*>(FObjetoNegocioPai);
    const QString contribuinte = cabecalho != nullptr ? cabecalho->cod_fcontribuinte : QString();
    const QDate vigencia = cabecalho != nullptr && !cabecalho->dta_vigencia.Vazia()
                               ? cabecalho->dta_vigencia.ToQDate()
                               : QDate();
    // The left join keeps item rows that have no matching header row.
    const QString codigo = FFamilia.Listas[FTipo].CampoCodigo.toUpper();
    // An unset date is null, which matches no row.
    return QStringLiteral("select A.COD_FCONTRIBUINTE, A.DTA_VIGENCIA, A.") + codigo +
           QStringLiteral(" from ") + PegarNomeTabelaSQL() + QStringLiteral(" A left join ") +
           FFamilia.Tabela +
           QStringLiteral(
               " B on (A.COD_FCONTRIBUINTE = B.COD_FCONTRIBUINTE) and "
               "(A.DTA_VIGENCIA = B.DTA_VIGENCIA) where (A.COD_FCONTRIBUINTE = ") +
           TDialetoSQL::Texto(contribuinte) + QStringLiteral(") and (A.DTA_VIGENCIA = ") +
           TDialetoSQL::Texto(vigencia.isValid() ? vigencia.toString(QStringLiteral("dd/MM/yyyy"))
                                                 : QString()) +
           QStringLiteral(") order by B.COD_FCONTRIBUINTE, A.DTA_VIGENCIA");
}

QString TParamFederalItem::RetornarDescCampo(const QString& NomeCampo) {
    if (NomeCampo.compare(QLatin1String("cod_fcontribuinte"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Contribuinte");
    if (NomeCampo.compare(QLatin1String("dta_vigencia"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Data de Vigência");
    // Only the column of the item's own kind is known: a COFINS sale item answers for
    // cod_cfop_cofins_venda, but gives an empty text for cod_cfop_cofins_devolucao.
    if (NomeCampo.compare(FFamilia.Listas[FTipo].CampoCodigo, Qt::CaseInsensitive) == 0)
        return QStringLiteral("Código da CFOP");
    return QString();
}
