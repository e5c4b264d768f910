/*
 * Validates and loads one IPI adjustment code and builds the SQL that lists and looks up such
 * codes. No query runs here: the SQL methods only return text to their caller. The two static
 * lookups share one query description and one taxpayer condition and receive the taxpayer as an
 * argument. The register's list instead reads the taxpayer from the object and the tenant from the
 * login, so cod_fcontribuinte must be filled in before SQLListaCadastro is called.
 */
#include "U_TipoAjusteIPI.h"

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_SessaoAjustes.h"
#include "U_VorstalException.h"

namespace {

PesquisaTabelaCodigo::TConsultaCodigo ConsultaAjusteIPI() {
    using namespace PesquisaTabelaCodigo;
    TConsultaCodigo c;
    // The alias c set here is used by the key, the columns, the order and the taxpayer condition,
    // so it can only be changed in all of them together.
    c.Tabela = QStringLiteral("tab_ajuste_ipi c");
    c.Chave = QStringLiteral("trim(c.cod_ajuste_ipi)");
    c.Descricao = Concatenar({QStringLiteral("trim(c.cod_ajuste_ipi)"), Separador(),
                              QStringLiteral("c.des_ajuste_ipi")});
    c.Colunas = {QStringLiteral("c.flg_tipo_ajuste"), QStringLiteral("c.dta_vigencia")};
    // One code can have several rows, one for each start of validity; the second sort column keeps
    // them together with the oldest first.
    c.Ordem = QStringLiteral("c.cod_ajuste_ipi, c.dta_vigencia");
    return c;
}

QString DoContribuinte(const QString& Contribuinte) {
    return QStringLiteral("c.cod_fcontribuinte = ") + TConexaoServidor::Texto(Contribuinte);
}

}  // namespace

TTipoAjusteIPI::TTipoAjusteIPI(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TTipoAjusteIPI::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // A deletion skips the field checks below, but the base class's own validation has already run
    // by then.
    if (FTipoOperacao == toExclusao)
        return;
    if (cod_fcontribuinte.isEmpty())
        throw EVorstalError(
            QStringLiteral("O campo código do contribuinte é de preenchimento obrigatório."));
    if (cod_ajuste_ipi.isEmpty())
        throw EVorstalError(
            QStringLiteral("O campo código do Ajuste é de preenchimento obrigatório."));
    if (des_ajuste_ipi.isEmpty())
        throw EVorstalError(
            QStringLiteral("O descrição do Ajuste é de preenchimento obrigatório."));
    if (dta_vigencia.Vazia())
        throw EVorstalError(
            QStringLiteral("A data de vigencia do Ajuste é de preenchimento obrigatório."));
}

QString TTipoAjusteIPI::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_FCONTRIBUINTE", "Contribuinte"},  {"COD_AJUSTE_IPI", "Cód. Ajuste"},
        {"DES_AJUSTE_IPI", "Descrição Ajuste"}, {"DES_DISPOSITIVO_LEGAL", "Dispositivo Legal"},
        {"FLG_TIPO_AJUSTE", "Tipo de Ajuste"},  {"FLG_ATIVO", "Ativo?"},
        {"DTA_VIGENCIA", "Vigência"},
    };
    // The table holds upper-case names, so the argument is raised first: "cod_ajuste_ipi" finds
    // "Cód. Ajuste". A name that is not in the table goes on to the base class as it was received.
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TTipoAjusteIPI::SQLListaCadastro() {
    // The tenant filter is appended directly after the taxpayer's value, so its text has to bring
    // its own leading " and ". It is given the alias c, which must match the one in the from
    // clause.
    return QStringLiteral("select * from ") + PegarNomeTabelaSQL() +
           QStringLiteral(" c  where c.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(SessaoAjustes::LicencaLogada(), QStringLiteral("c"));
}

void TTipoAjusteIPI::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // One string names both the column and the attribute, so the two must stay spelled alike. A
    // column the dataset lacks is skipped, and its attribute keeps the value it had after the base
    // class's load.
    for (const char* c : {"cod_fcontribuinte", "cod_ajuste_ipi", "des_ajuste_ipi",
                          "des_dispositivo_legal", "flg_tipo_ajuste", "flg_ativo", "dta_vigencia"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

QString TTipoAjusteIPI::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TTipoAjusteIPI.MontarSQLInclusaoIntegracao, não implementado."));
}

QString TTipoAjusteIPI::SQLComboTipoAjusteIPI(const QString& valor, const QString& Contribuinte) {
    return PesquisaTabelaCodigo::SQLPesquisa(ConsultaAjusteIPI(),
                                             PesquisaTabelaCodigo::ValorPesquisa(valor).trimmed(),
                                             DoContribuinte(Contribuinte));
}

QString TTipoAjusteIPI::SQLComboTipoAjusteIPIChave(const QString& valor,
                                                   const QString& Contribuinte) {
    // Both sides are trimmed and raised to upper case, so a typed " ab1 " is compared as "AB1" and
    // also finds a code stored as "ab1".
    return PesquisaTabelaCodigo::SQLCodigo(
        ConsultaAjusteIPI(), QStringLiteral("upper(trim(c.cod_ajuste_ipi)) = ") +
                                 TConexaoServidor::Texto(valor.trimmed().toUpper()) +
                                 QStringLiteral(" and ") + DoContribuinte(Contribuinte));
}
