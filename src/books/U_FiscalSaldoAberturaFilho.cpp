/*
 * Keeps a ledger row's key equal to that of its opening balance and builds from it the query that
 * lists the stored rows. The key is copied when the row is created with a parent and again before
 * each listing, so a month or establishment changed on the parent in between is followed. Derived
 * classes supply the table name and, where they need one, the order.
 */
#include "U_FiscalSaldoAberturaFilho.h"

#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_FiscalSaldoAbertura.h"

TFiscalSaldoAberturaFilho::TFiscalSaldoAberturaFilho(TConexaoServidor* ConexaoServidor,
                                                     TClasseNegocio* ObjetoPai, QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Inside a constructor the call binds to this class's version, so an override in a derived
    // class would not run here.
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

TFiscalSaldoAberturaFilho::~TFiscalSaldoAberturaFilho() = default;

void TFiscalSaldoAberturaFilho::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* pai = qobject_cast<const TFiscalSaldoAbertura*>(ObjetoPai);
    // A parent of another class, or none, leaves the key and the tenant as they were.
    if (pai == nullptr)
        return;
    cod_fcontribuinte = pai->cod_fcontribuinte;
    cod_festabelecimento = pai->cod_festabelecimento;
    dta_ini_escrita = pai->dta_ini_escrita;
    dta_fim_escrita = pai->dta_fim_escrita;
    Setcnpj_licenca(pai->cnpj_licenca());
}

QString TFiscalSaldoAberturaFilho::SQLListarFilhos() {
    if (FObjetoNegocioPai != nullptr)
        AcertarChaveObjetoFilho(FObjetoNegocioPai);
    QString sql =
        QStringLiteral("select * from ") + PegarNomeTabelaSQL() +
        QStringLiteral(" where cod_fcontribuinte = ") + TConexaoServidor::Texto(cod_fcontribuinte) +
        QStringLiteral(" and cod_festabelecimento = ") +
        TConexaoServidor::Texto(cod_festabelecimento) + QStringLiteral(" and dta_ini_escrita = ") +
        FConexaoServidor->DataToSQL(dta_ini_escrita) + QStringLiteral(" and dta_fim_escrita = ") +
        FConexaoServidor->DataToSQL(dta_fim_escrita) + FiltroLicenca(cnpj_licenca());
    if (!OrdemFilhos().isEmpty())
        sql += QStringLiteral(" order by ") + OrdemFilhos();
    return sql;
}

QString TFiscalSaldoAberturaFilho::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

void TFiscalSaldoAberturaFilho::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioFilho::FormatarCampoDataSet(Campo);
    // The test ignores case, so vlr_sc_ipi gets the two-decimal formats while cod_fuf keeps what
    // the base class gave it.
    if (Campo == nullptr ||
        !Campo->FieldName().startsWith(QLatin1String("VLR_"), Qt::CaseInsensitive))
        return;
    Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
    Campo->SetEditFormat(QStringLiteral("###0.00"));
}
