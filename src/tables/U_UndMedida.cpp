/*
 * Maintains the units of measure of a taxpayer, from loading and validation to saving, lookups and
 * a ready-made INSERT for integration. Two values are obtained by separate queries: the licence,
 * looked up from the taxpayer when the object holds none, and the association, read from a table
 * that may not exist. They fail in opposite ways, since a missing licence raises an alert, while a
 * missing association counts as 0. The INSERT takes its other values from a dataset row, not from
 * the object's attributes.
 */
#include "U_UndMedida.h"

#include <QRegularExpression>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

TConsultaCodigo ConsultaUnidade() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_funidade u");
    // Padding around the stored code reaches neither the key nor the description.
    c.Chave = QStringLiteral("trim(u.cod_funidade)");
    c.Descricao = Concatenar(
        {QStringLiteral("trim(u.cod_funidade)"), Separador(), QStringLiteral("u.des_unidade")});
    c.Ordem = QStringLiteral("u.des_unidade");
    return c;
}

QString DoContribuinte(const QString& Contribuinte) {
    return CodigoIgualTexto(QStringLiteral("u.cod_fcontribuinte"), Contribuinte);
}

// A whole number as it stands, null when empty; anything else as a quoted text, which the
// server refuses for a numeric column.
QString NumeroOuNulo(const QString& Valor) {
    // Eighteen digits at most stay within a signed 64-bit integer. "-5" and "007" go out as typed,
    // "1,5" as quoted text.
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString v = Valor.trimmed();
    if (v.isEmpty())
        return QStringLiteral("null");
    return numero.match(v).hasMatch() ? v : TConexaoServidor::Texto(v);
}

}  // namespace

TUndMedida::TUndMedida(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    FCamposSetNULL = QStringLiteral("DTA_ULT_ALTERACAO;LJ_ASSOCIACAO;");
}

TUndMedida::~TUndMedida() = default;

void TUndMedida::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (!DataSet)
        return;
    cod_FUnidade = DataSet->FieldByName(QStringLiteral("cod_funidade"))->AsString();
    Des_Unidade = DataSet->FieldByName(QStringLiteral("des_unidade"))->AsString();
    Cod_FContribuinte = DataSet->FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
    Cod_FSistema = DataSet->FieldByName(QStringLiteral("cod_fsistema"))->AsString();
    Fflg_status_reg = DataSet->FieldByName(QStringLiteral("flg_status_reg"))->AsInteger();
    wms_num_casas_decimais =
        DataSet->FieldByName(QStringLiteral("wms_num_casas_decimais"))->AsInteger();
    // Needs the taxpayer code set above; the value comes from its own query, not from DataSet, so
    // a load may run further statements.
    lj_associacao = GetAssociacao(Cod_FContribuinte);
}

void TUndMedida::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    // A deletion gets only the base's checks, so a row with an invalid code or description can
    // pass this step and be removed.
    if (FTipoOperacao == toExclusao)
        return;
    if (cod_FUnidade.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O código da Unidade é obrigatório!"));
    // Counted with its blanks, unlike the emptiness test: "KG" followed by three blanks has length
    // 5 and is refused.
    if (cod_FUnidade.length() > 4)
        throw EVorstalAlert(
            QStringLiteral("O código da unidade de medida deve ter no máximo quatro carateres!"));
    // Measured as text, sign included: 99999 and -9999 pass, 100000 and -10000 do not.
    if (QString::number(wms_num_casas_decimais).length() > 5)
        throw EVorstalAlert(QStringLiteral("O código WMS deve ter no máximo cinco carateres!"));
    if (Des_Unidade.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A descrição da Unidade é obrigatória!"));
    // Case and outer blanks are ignored, so "kg" described as " KG " is refused.
    if (cod_FUnidade.trimmed().toUpper() == Des_Unidade.trimmed().toUpper())
        throw EVorstalAlert(
            QStringLiteral("O código da Unidade igual descrição da Unidade - Inválida!"));
}

void TUndMedida::AntesDeGravar() {
    TClasseNegocio::AntesDeGravar();
    // Resolved ahead of the write so that a missing licence raises its alert first; a deletion
    // leaves Fcnpj_licenca as it is.
    if (FTipoOperacao != toExclusao)
        Fcnpj_licenca = LicencaDaUnidade(Cod_FContribuinte);
}

QString TUndMedida::LicencaDaUnidade(const QString& Contribuinte) {
    // A licence already held is returned without a query, and Contribuinte is then not consulted.
    if (!Fcnpj_licenca.trimmed().isEmpty())
        return Fcnpj_licenca;
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select cnpj_licenca from tab_fcontribuinte where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(Contribuinte),
        ds);
    // A taxpayer not found and a blank licence both end as empty text and raise the same alert.
    const QString licenca = ds.IsEmpty() ? QString() : ds.Fields(0)->AsString().trimmed();
    if (licenca.isEmpty())
        throw EVorstalAlert(
            QStringLiteral("A unidade de medida não pode ser gravada sem licença: o contribuinte "
                           "'%1' não tem licença (CNPJ) cadastrada.")
                .arg(Contribuinte));
    return licenca;
}

void TUndMedida::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    TClasseNegocio::ManipularDadoAntesOperacao(RecAtt);
    // After the base has handled the attribute, whatever value this column carried is replaced by
    // a null one.
    if (RecAtt.NomeCampo.compare(QLatin1String("DTA_ULT_ALTERACAO"), Qt::CaseInsensitive) == 0)
        RecAtt.ValorAtual = QVariant();
}

QString TUndMedida::RetornarDescCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.toUpper();
    if (n == QLatin1String("COD_FUNIDADE"))
        return QStringLiteral("Unidade");
    if (n == QLatin1String("DES_UNIDADE"))
        return QStringLiteral("Descrição Unidade");
    if (n == QLatin1String("COD_FCONTRIBUINTE"))
        return QStringLiteral("Contribuinte");
    if (n == QLatin1String("COD_FSISTEMA"))
        return QStringLiteral("Origem");
    if (n == QLatin1String("FLG_STATUS_REG"))
        return QStringLiteral("Status");
    if (n == QLatin1String("WMS_NUM_CASAS_DECIMAIS"))
        return QStringLiteral("WMS");
    // Names not known here are left to the base class rather than given an empty label.
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TUndMedida::SQLListaCadastro() {
    // Cod_FContribuinte must be set before this call, as it is the only filter.
    return QStringLiteral(
               "select c.cod_funidade, c.des_unidade, c.cod_fsistema, c.wms_num_casas_decimais "
               "from tab_funidade c where c.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Cod_FContribuinte);
}

QString TUndMedida::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (!DataSet)
        return QString();
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome))->AsString();
    };
    const QString contribuinte = campo("COD_FCONTRIBUINTE");
    // Columns and values grow in step: whatever is appended to one must be appended to the other
    // in the same position.
    QString colunas = QStringLiteral(
        "cod_fcontribuinte, cod_funidade, des_unidade, cod_fsistema, flg_status_reg, "
        "wms_num_casas_decimais");
    QString valores = TConexaoServidor::Texto(contribuinte) + QStringLiteral(", ") +
                      TConexaoServidor::Texto(campo("COD_FUNIDADE")) + QStringLiteral(", ") +
                      TConexaoServidor::Texto(campo("DES_UNIDADE")) + QStringLiteral(", ") +
                      TConexaoServidor::Texto(campo("COD_FSISTEMA")) + QStringLiteral(", ") +
                      NumeroOuNulo(campo("FLG_STATUS_REG")) + QStringLiteral(", ") +
                      TConexaoServidor::Texto(campo("WMS_NUM_CASAS_DECIMAIS"));
    const qint64 associacao = GetAssociacao(contribuinte);
    // With no association the column is left out of the statement, so the database decides its
    // value.
    if (associacao != 0) {
        colunas += QStringLiteral(", lj_associacao");
        valores += QStringLiteral(", ") + TConexaoServidor::Texto(QString::number(associacao));
    }
    colunas += QStringLiteral(", cnpj_licenca");
    // LicencaDaUnidade throws when it finds no licence, so no INSERT text is returned without one.
    valores += QStringLiteral(", ") + TConexaoServidor::Texto(LicencaDaUnidade(contribuinte));
    return QStringLiteral("insert into TAB_FUNIDADE (") + colunas + QStringLiteral(") values (") +
           valores + QLatin1Char(')');
}

// Gives the taxpayer's association from rclojas, or 0. The 0 covers an absent table, no matching
// row, a null value and any exception, so callers cannot tell these apart.
qint64 TUndMedida::GetAssociacao(const QString& Contribuinte) {
    try {
        // The ERP's table is usually absent: asked first, so that no statement fails.
        TClientDataSet ds;
        // to_regclass gives null for an unknown relation instead of raising an error; in
        // PostgreSQL a failed statement would also abort a transaction in progress.
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select case when to_regclass('rclojas') is null then 0 else 1 end"),
            ds);
        if (!ds.Active() || ds.IsEmpty())
            return 0;
        ds.First();
        if (ds.Fields(0)->AsInteger() != 1)
            return 0;
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select lj_associacao from rclojas where lj_cgc = ") +
                TConexaoServidor::Texto(Contribuinte),
            ds);
        if (!ds.Active() || ds.IsEmpty())
            return 0;
        ds.First();
        return ds.Fields(0)->IsNull() ? 0 : ds.Fields(0)->AsInteger();
    } catch (...) {
        return 0;
    }
}

QString TUndMedida::SQLComboUnidade(const QString& Valor, const QString& Contribuinte) {
    // Trimming after the wrap leaves the typed blanks alone: the one in " kg" sits inside the "%"
    // and stays part of the search.
    const TConsultaCodigo c = ConsultaUnidade();
    // The value is wrapped in "%" before it is trimmed.
    return SQLCodigo(c, DoContribuinte(Contribuinte) + QStringLiteral(" and ") +
                            CondicaoPesquisa(c.Descricao, ValorPesquisa(Valor).trimmed()));
}

QString TUndMedida::SQLComboUnidadeChave(const QString& Valor, const QString& Contribuinte) {
    // Both sides are trimmed and put in upper case: "kg " looks for KG and finds a code stored as
    // " Kg".
    return SQLCodigo(ConsultaUnidade(),
                     DoContribuinte(Contribuinte) + QStringLiteral(" and ") +
                         CodigoIgualTexto(QStringLiteral("upper(trim(u.cod_funidade))"),
                                          Valor.trimmed().toUpper()));
}
