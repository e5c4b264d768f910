/*
 * Validates a taxpayer's process record and writes the SQL that lists, reads, looks up and imports
 * such records. SQLLer selects one row, and DataSetToAtributoFixo copies a row's columns into the
 * attributes by name. The two lookups share ConsultaProcessos and differ only in the condition
 * they append. Text values pass through TConexaoServidor::Texto before they join a statement,
 * while identifiers are written as numbers. The column names are repeated in several methods, so a
 * new column has to be added in each of them.
 */
#include "U_PROCESSO_REF.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

namespace {

// Without the DM_Dados module the licence is an empty string, so a query can still be built before
// it exists.
QString LicencaDoLogin() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// The inner select gives the names chave_combo and DESC_Combo, which a where clause at the same
// level could not use; wrapping it as "processos" lets the callers filter on them. The text ends
// in a space because the callers append "where ..." directly. Number 123 of type 1 with
// description Abc shows as "123 [Judicial] Abc".
QString ConsultaProcessos(const QString& Contribuinte, const QString& Licenca) {
    return QStringLiteral(
               "select * from (select p.idt_processo_ref as chave_combo, "
               "concat(trim(p.num_processo_ref), case p.flg_tipo_processo_ref "
               "when '1' then ' [Judicial] ' when '2' then ' [Administrativo] ' end, "
               "p.des_processo_ref) as DESC_Combo, p.flg_tipo_processo_ref, p.num_processo_ref, "
               "p.num_ident_sec_jud, p.num_ident_vara, p.flg_ind_nat_acao, p.des_dec_jud, "
               "p.dta_sent_jud, p.flg_ativo, p.dta_inativacao, p.flg_ind_orig_proc, "
               "p.flg_ind_aplic_efd from tab_fprocesso_ref p where p.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Contribuinte) + FiltroLicenca(Licenca, QStringLiteral("p")) +
           QStringLiteral(") processos ");
}

}  // namespace

TPROCESSO_REF::TPROCESSO_REF(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TPROCESSO_REF::EfetuarPreValidacao() {
    // The inherited checks run first, so an exception from them stops the ones below.
    TClasseNegocio::EfetuarPreValidacao();
    const QString tipo = flg_tipo_processo_ref == QLatin1String("1")
                             ? QStringLiteral("1 - Judicial")
                             : QStringLiteral("2 - Administrativo");
    // The checks stop at the first empty field, so the user sees one message at a time, in this
    // order. Trimming makes a field of blanks count as empty.
    if (flg_ind_nat_acao.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Identificador da natureza da Ação ") + tipo +
                            QStringLiteral(" é obrigatório!"));
    if (flg_tipo_processo_ref.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("O Identificador do Tipo de Processo ") + tipo +
                            QStringLiteral(" é obrigatória!"));
    if (num_processo_ref.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Identificação do Número do Processo ") + tipo +
                            QStringLiteral(" é obrigatória!"));
    if (des_processo_ref.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Descrição do Processo ") + tipo +
                            QStringLiteral(" é obrigatória!"));
    if (num_ident_sec_jud.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Identificação da Seção ") + tipo +
                            QStringLiteral(" é obrigatória!"));
    if (num_ident_vara.trimmed().isEmpty())
        throw EVorstalAlert(QStringLiteral("A Identificação da Vara é obrigatória!"));
    // Only an exact "S" clears the date; with any other flag it stays as entered. This comes after
    // the checks, so a rejected record keeps its date.
    if (flg_ativo == QLatin1String("S"))
        dta_inativacao = TDateTime();
}

QString TPROCESSO_REF::RetornarDescCampo(const QString& NomeCampo) {
    // Built once and searched in order. The names must be in capitals, since the name asked for is
    // converted to capitals before the comparison: "flg_ativo" finds "Status".
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"IDT_PROCESSO_REF", "Codigo"},
        {"COD_FCONTRIBUINTE", "Contribuinte"},
        {"FLG_TIPO_PROCESSO_REF", "Tipo de Processo"},
        {"NUM_PROCESSO_REF", "Numero doProcesso"},
        {"DES_PROCESSO_REF", "Descricao do Processo"},
        {"NUM_IDENT_SEC_JUD", "Identificacao da Sessao Judiciaria"},
        {"NUM_IDENT_VARA", "Identificacao da Vara"},
        {"FLG_IND_NAT_ACAO", "Indicador da Natureza"},
        {"DES_DEC_JUD", "Descricao Resumida"},
        {"DTA_SENT_JUD", "Data"},
        {"FLG_ATIVO", "Status"},
        {"DTA_INATIVACAO", "Data Inativacao"},
        {"FLG_IND_ORIG_PROC", "Origem"},
        {"FLG_IND_APLIC_EFD", "Aplicação"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    // A name outside the table comes back in capitals as its own caption.
    return n;
}

// The taxpayer comes from the object but the licence from the login, so cod_fcontribuinte must be
// set before the call. The fourteen columns are those DataSetToAtributoFixo reads. FiltroLicenca's
// text follows a finished condition and so has to bring its own connective.
QString TPROCESSO_REF::SQLListaCadastro() {
    return QStringLiteral(
               "select c.idt_processo_ref, c.cod_fcontribuinte, c.flg_tipo_processo_ref, "
               "c.num_processo_ref, c.des_processo_ref, c.num_ident_sec_jud, c.num_ident_vara, "
               "c.flg_ind_nat_acao, c.des_dec_jud, c.dta_sent_jud, c.flg_ativo, "
               "c.dta_inativacao, c.flg_ind_orig_proc, c.flg_ind_aplic_efd from "
               "tab_fprocesso_ref c  where (c.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) + QStringLiteral(")") +
           FiltroLicenca(LicencaDoLogin(), QStringLiteral("c"));
}

// Both cod_fcontribuinte and idt_processo_ref must be set first; an identifier still at its
// default searches for 0.
QString TPROCESSO_REF::SQLLer() {
    return QStringLiteral("select c.* from ") + PegarNomeTabelaSQL() +
           QStringLiteral(" c where (c.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           QStringLiteral(") and (c.idt_processo_ref = ") + QString::number(idt_processo_ref) +
           QStringLiteral(")");
}

void TPROCESSO_REF::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // The loop skips a column the row does not have and leaves that attribute as it was, so a
    // query with fewer columns can still be loaded.
    for (const char* c : {"idt_processo_ref", "cod_fcontribuinte", "flg_tipo_processo_ref",
                          "num_processo_ref", "des_processo_ref", "num_ident_sec_jud",
                          "num_ident_vara", "flg_ind_nat_acao", "des_dec_jud", "dta_sent_jud",
                          "flg_ativo", "dta_inativacao", "flg_ind_orig_proc", "flg_ind_aplic_efd"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

// The values are placed by position: the twelve entries of the list must keep the order of the
// twelve columns named in the insert. DataSet must not be null, as it is dereferenced at once.
QString TPROCESSO_REF::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    TClientDataSet& ds = *DataSet;
    // A missing column is treated as an empty text.
    const auto texto = [&ds](const char* nome) {
        const TField* f = ds.FindField(QString::fromLatin1(nome));
        return TConexaoServidor::Texto(f != nullptr ? f->AsString() : QString());
    };
    // A missing or null date becomes the SQL word null, and the time of day is dropped. The date
    // literal is made by the connection object, which is why this lambda also captures this.
    const auto data = [this, &ds](const char* nome) {
        const TField* f = ds.FindField(QString::fromLatin1(nome));
        if (f == nullptr || f->IsNull())
            return QStringLiteral("null");
        return FConexaoServidor->DataToSQL(f->AsDateTime().date());
    };
    // The identifier comes from the incoming row, with 0 when the column is missing; no sequence
    // is called here.
    const TField* id = ds.FindField(QStringLiteral("idt_processo_ref"));
    return QStringLiteral(
               "INSERT INTO TAB_FPROCESSO_REF (flg_ativo, dta_inativacao, idt_processo_ref, "
               "cod_fcontribuinte, flg_tipo_processo_ref, num_processo_ref, des_processo_ref, "
               "num_ident_sec_jud, num_ident_vara, flg_ind_nat_acao, des_dec_jud, dta_sent_jud "
               ") VALUES  (") +
           QStringList{texto("flg_ativo"),
                       data("dta_inativacao"),
                       QString::number(id != nullptr ? id->AsInteger() : 0),
                       texto("cod_fcontribuinte"),
                       texto("flg_tipo_processo_ref"),
                       texto("num_processo_ref"),
                       texto("des_processo_ref"),
                       texto("num_ident_sec_jud"),
                       texto("num_ident_vara"),
                       texto("flg_ind_nat_acao"),
                       texto("des_dec_jud"),
                       data("dta_sent_jud")}
               .join(QStringLiteral(", ")) +
           QStringLiteral(" )");
}

QString TPROCESSO_REF::SQLComboProcessoRef(const QString& valor, const QString& Contribuinte,
                                           const QString& Licenca) {
    // "12" becomes "%12%" and matches anywhere, while a typed "12%" keeps its own pattern and
    // matches only at the start. An empty text gives "%%", which filters nothing out.
    QString padrao = valor.contains(QLatin1Char('%'))
                         ? valor
                         : QStringLiteral("%") + valor + QStringLiteral("%");
    // Capitals here match the upper() applied to DESC_Combo in the condition below.
    padrao = padrao.trimmed().toUpper();
    return ConsultaProcessos(Contribuinte, Licenca) +
           QStringLiteral("where upper(DESC_Combo) like ") + TConexaoServidor::Texto(padrao) +
           QStringLiteral(" order by num_processo_ref");
}

QString TPROCESSO_REF::SQLComboProcessoRefChave(const QString& valor, const QString& Contribuinte,
                                                const QString& Licenca) {
    bool ok = false;
    // The conversion must accept the whole text: "007" gives 7, while "12a" or an empty text
    // clears ok.
    const qint64 id = valor.trimmed().toUpper().toLongLong(&ok);
    // In SQL a comparison with null is never true, so a bad value gives a valid statement that
    // returns no rows.
    return ConsultaProcessos(Contribuinte, Licenca) + QStringLiteral("where chave_combo = ") +
           (ok ? QString::number(id) : QStringLiteral("null")) +
           QStringLiteral(" order by num_processo_ref");
}
