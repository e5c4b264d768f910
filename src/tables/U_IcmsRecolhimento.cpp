/*
 * Provides the SQL, checks and captions for ICMS amounts to collect and the fiscal documents they
 * refer to, plus two lookups of obligation codes. A TIcmsRecolhimento holds a TListaFilhos of
 * TNotasRecolhimento, which CriarObjetosFilhos creates, ProcessarFilhos writes or deletes and
 * DestruirObjetosFilhos frees. A note copies its key from its obligation, so the obligation's key
 * must be set before the copy is taken. One query serves both the listing and, wrapped in a MAX,
 * the numbering: changing its joins or conditions also changes the next number proposed.
 */
#include "U_IcmsRecolhimento.h"

#include <initializer_list>
#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_Field.h"
#include "U_ListaFilhos.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kCodigo = QStringLiteral("trim(o.cod_ficms_obrig_rec)");

// Common starting point of both lookups, so that they return the same key and text for a row. The
// alias o given in Tabela has to stay the one used in kCodigo and in the other expressions.
TConsultaCodigo Consulta() {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_ficms_obrig_rec o");
    c.Chave = kCodigo;
    c.Descricao = Concatenar({QStringLiteral("o.cod_ficms_obrig_rec"), Separador(),
                              QStringLiteral("o.des_ficms_obrig_rec")});
    // Searches the trimmed code, while the shown description above keeps the code as stored: "A1 "
    // is searched as "A1 - ..." but shown with its blank before the separator.
    c.TextoPesquisa = Concatenar({kCodigo, Separador(), QStringLiteral("o.des_ficms_obrig_rec")});
    return c;
}

// The logged tenant's condition (nothing without a login, as in the job runner).
QString FiltroLicencaLogada(const QString& Alias) {
    // DM_Dados may still be null here; a null module and a licence of blanks both end as an empty
    // text and so add no condition.
    const QString licenca =
        DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca.trimmed() : QString();
    if (licenca.isEmpty())
        return QString();
    // Starts with " and ", so it can only be appended to a query that already has a where
    // condition. Alias "r" gives " and r.cnpj_licenca = " followed by the quoted licence.
    return QStringLiteral(" and ") + Alias + QStringLiteral(".cnpj_licenca = ") +
           TConexaoServidor::Texto(licenca);
}

// Finds a field's caption by its upper-cased name, so the names in Campos must be written in upper
// case to be found at all. Achou tells an unknown field from one with an empty caption and leaves
// the fallback to the caller, as the two classes use different ones.
QString Descricao(const QString& NomeCampo,
                  std::initializer_list<std::pair<const char*, const char*>> Campos, bool& Achou) {
    const QString n = NomeCampo.toUpper();
    for (const auto& c : Campos)
        if (n == QLatin1String(c.first)) {
            Achou = true;
            // Captions carry accents and are decoded as UTF-8; the column names are plain ASCII,
            // for which the Latin-1 comparison is enough.
            return QString::fromUtf8(c.second);
        }
    Achou = false;
    return QString();
}

}  // namespace

// Search by typed text. A value without a percent sign is looked for anywhere in the text: "12"
// becomes "%12%". One that already has a sign, such as "12%", keeps the pattern the user chose.
// Only this lookup sets an order, since it can return many rows.
QString SQLComboIcmsObrigRec(const QString& Valor) {
    TConsultaCodigo c = Consulta();
    c.Ordem = QStringLiteral("o.des_ficms_obrig_rec");
    const QString valor =
        Valor.contains(QLatin1Char('%')) ? Valor : QLatin1Char('%') + Valor + QLatin1Char('%');
    return SQLPesquisa(c, valor.trimmed());
}

// Exact match on the code. Both sides are trimmed and upper-cased, the column in SQL and the value
// here, so " a1 " finds a code stored as "A1" or "a1 ".
QString SQLComboIcmsObrigRecChave(const QString& Valor) {
    return SQLCodigo(Consulta(), QStringLiteral("upper(") + kCodigo + QStringLiteral(") = ") +
                                     Texto(Valor.trimmed().toUpper()));
}

// ------------------------------------------------------------------ TIcmsRecolhimento

TIcmsRecolhimento::TIcmsRecolhimento(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    // An entry ends with a semicolon. In this field 0 stands for no process, and the list query
    // likewise turns a stored 0 into NULL with nullif.
    FCamposSetNULL = QStringLiteral("idt_processo_ref;");
}

TIcmsRecolhimento::~TIcmsRecolhimento() = default;

void TIcmsRecolhimento::CriarObjetosFilhos() {
    // The list receives the note class as a metaobject. Qt can build objects from a metaobject
    // only through a constructor marked Q_INVOKABLE, so that mark on the TNotasRecolhimento
    // constructor must stay.
    FListaNotasRecolhimento = new TListaFilhos(FConexaoServidor, nullptr,
                                               &TNotasRecolhimento::staticMetaObject, this, this);
}

void TIcmsRecolhimento::DestruirObjetosFilhos() {
    TClasseNegocio::DestruirObjetosFilhos();
    delete FListaNotasRecolhimento;
    // ProcessarFilhos tests this pointer before using the list, so it must not keep the address of
    // the freed object. With null, a second call here deletes nothing.
    FListaNotasRecolhimento = nullptr;
}

// Branches on the operation. A deletion first removes the listed notes, then whatever is left
// under the obligation's taxpayer, establishment and number; the second step runs even without a
// list. Any other operation hands the notes to the list to be written.
void TIcmsRecolhimento::ProcessarFilhos() {
    if (FTipoOperacao == toExclusao) {
        if (FListaNotasRecolhimento != nullptr)
            FListaNotasRecolhimento->ExcluirFilhos();
        // Notes whose document is gone are not listed, yet still tie the obligation.
        FConexaoServidor->ExecutarSQL(
            QStringLiteral("delete from tab_notas_recolhimento where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte) +
            QStringLiteral(" and cod_festabelecimento = ") +
            TConexaoServidor::Texto(cod_festabelecimento) +
            QStringLiteral(" and num_icms_recolhimento = ") +
            QString::number(num_icms_recolhimento));
        // Without this return the notes just deleted would go on to GravarFilhos.
        return;
    }
    if (FListaNotasRecolhimento != nullptr)
        FListaNotasRecolhimento->GravarFilhos();
}

// Takes the maximum over the object's own list query, so the number counts across the taxpayer's
// establishments and within the logged tenant. Gaps are not refilled: with 1, 2 and 7 listed the
// result is 8. The taxpayer must be set first, since the query filters on it.
qint64 TIcmsRecolhimento::PreverProximoSequencial() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("SELECT MAX(NUM_ICMS_RECOLHIMENTO) AS ProximoSEQ FROM (") +
            SQLListaCadastro() + QStringLiteral(") lista"),
        ds);
    if (ds.IsEmpty())
        return 1;
    const TField* f = ds.FindField(QStringLiteral("PROXIMOSEQ"));
    // This is the usual path for a first obligation: MAX over no rows still returns one row,
    // holding NULL, so the test for an empty dataset alone would not catch it.
    if (f == nullptr || f->IsNull())
        return 1;
    return f->AsLargeInt() + 1;
}

// Raises at the first value that is lacking, so the user sees one message at a time, in the order
// of the tests. A deletion passes only the inherited checks, which lets an incomplete obligation
// be removed.
void TIcmsRecolhimento::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao)
        return;
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Estabelecimento é obrigatório!"));
    // The member starts at 0, so 0 means that no number was given.
    if (num_icms_recolhimento == 0)
        throw EVorstalError(QStringLiteral("O Número do recolhimento é obrigatório!"));
    if (flg_ind_oper.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Indicador de Tipo de Operação é obrigatório!"));
    if (dta_competencia.Vazia())
        throw EVorstalError(QStringLiteral("A Data de Competência é obrigatória!"));
    if (cod_ficms_obrig_rec.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Código da Obrigação a Recolher é obrigatório!"));
    // An amount of exactly 0 counts as not filled in; the sign is not tested.
    if (vlr_icms_recolhimento == 0)
        throw EVorstalError(QStringLiteral("O Valor do recolhimento é obrigatório!"));
    if (dta_vencto.Vazia())
        throw EVorstalError(QStringLiteral("A Data de Vencimento é obrigatória!"));
    if (cod_receita.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("O Código da Receita é obrigatório!"));
}

// A field outside the table is captioned with its own name in upper case, so a new column still
// gets a heading.
QString TIcmsRecolhimento::RetornarDescCampo(const QString& NomeCampo) {
    bool achou = false;
    const QString d = Descricao(NomeCampo,
                                {{"COD_FCONTRIBUINTE", "Contribuinte"},
                                 {"COD_FESTABELECIMENTO", "Estabelecimento"},
                                 {"NUM_ICMS_RECOLHIMENTO", "Número"},
                                 {"FLG_IND_OPER", "Ind. Oper."},
                                 {"DES_IND_OPER", "Operação."},
                                 {"COD_FUF", "UF"},
                                 {"NOM_UF", "Unidade da Federação"},
                                 {"DTA_COMPETENCIA", "Competência"},
                                 {"COD_FICMS_OBRIG_REC", "O.R."},
                                 {"DES_FICMS_OBRIG_REC", "Descrição da Obrigação a Recolher"},
                                 {"VLR_ICMS_RECOLHIMENTO", "Vlr.Recol."},
                                 {"DTA_VENCTO", "Vencto"},
                                 {"COD_RECEITA", "Cód.Rec."},
                                 {"IDT_PROCESSO_REF", "Proc.Ref."},
                                 {"DES_PROCESSO_REF", "Descrição do Processo Referenciado"},
                                 {"DES_COMPL_REC", "Texto Complementar"},
                                 {"VLR_ACRESCIMO_RECOLHIMENTO", "Acréscimos Financeiros"},
                                 {"VLR_HONORADV_RECOLHIMENTO", "Honorários Advocatícios"},
                                 {"VLR_MULTA_RECOLHIMENTO", "Multa Rec."},
                                 {"VLR_JUROS_RECOLHIMENTO", "Juros Rec."}},
                                achou);
    return achou ? d : NomeCampo.toUpper();
}

void TIcmsRecolhimento::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    // Compared in upper case, so the query may spell its columns in either case.
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("VLR_ICMS_RECOLHIMENTO") ||
        n == QLatin1String("VLR_HONORADV_RECOLHIMENTO") ||
        n == QLatin1String("VLR_JUROS_RECOLHIMENTO") ||
        n == QLatin1String("VLR_MULTA_RECOLHIMENTO") ||
        n == QLatin1String("VLR_ACRESCIMO_RECOLHIMENTO")) {
        // Shows 1234.5 with grouped thousands and two decimals; the edit format keeps the decimals
        // but drops the grouping, so the user types plain digits.
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
        Campo->SetEditFormat(QStringLiteral("0.00"));
    }
}

// The inner joins drop an obligation whose code or state has no row, while the left join keeps one
// without a referenced process and leaves des_processo_ref NULL. The tenant condition has to stand
// between the where and the order by. For a process of type '1' the description reads as number, "
// [Judicial] " and text.
QString TIcmsRecolhimento::SQLListaCadastro() {
    return QStringLiteral(
               "select r.cod_fcontribuinte, r.cod_festabelecimento, r.num_icms_recolhimento, "
               "r.dta_competencia, r.flg_ind_oper, "
               "case r.flg_ind_oper when '0' then concat(r.flg_ind_oper, ' - ICMS') "
               "when '1' then concat(r.flg_ind_oper, ' - ICMS/ST') end as des_ind_oper, "
               "r.cod_fuf, concat(r.cod_fuf, ' -  ', uf.nom_uf) as nom_uf, r.cod_receita, "
               "r.cod_ficms_obrig_rec, "
               "concat(o.cod_ficms_obrig_rec, ' - ', o.des_ficms_obrig_rec) as "
               "des_ficms_obrig_rec, r.vlr_icms_recolhimento, r.dta_vencto, "
               "nullif(r.idt_processo_ref, 0) as idt_processo_ref, "
               "case when p.idt_processo_ref is not null then concat(trim(p.num_processo_ref), "
               "case p.flg_tipo_processo_ref when '1' then ' [Judicial] ' "
               "when '2' then ' [Administrativo] ' end, p.des_processo_ref) end as "
               "des_processo_ref, r.des_compl_rec, r.vlr_multa_recolhimento, "
               "r.vlr_juros_recolhimento, r.vlr_honoradv_recolhimento, "
               "r.vlr_acrescimo_recolhimento "
               "from tab_ficms_recolhimento r "
               "inner join tab_ficms_obrig_rec o on (o.cod_ficms_obrig_rec = "
               "r.cod_ficms_obrig_rec) "
               "inner join tab_fuf uf on (uf.cod_fuf = r.cod_fuf) "
               "left join tab_fprocesso_ref p on (p.cod_fcontribuinte = r.cod_fcontribuinte and "
               "p.idt_processo_ref = r.idt_processo_ref) "
               "where r.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) + FiltroLicencaLogada(QStringLiteral("r")) +
           QStringLiteral(" order by r.num_icms_recolhimento");
}

void TIcmsRecolhimento::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    // Each name is both a column of the query and a property of this class. A column the dataset
    // lacks is skipped and its attribute keeps the value it had.
    for (const char* c :
         {"cod_fcontribuinte", "cod_festabelecimento", "num_icms_recolhimento", "flg_ind_oper",
          "cod_fuf", "dta_competencia", "cod_ficms_obrig_rec", "vlr_icms_recolhimento",
          "dta_vencto", "cod_receita", "idt_processo_ref", "des_compl_rec"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
}

QString TIcmsRecolhimento::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

// ------------------------------------------------------------------ TNotasRecolhimento

TNotasRecolhimento::TNotasRecolhimento(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                       QObject* parent)
    : TClasseNegocioFilho(ConexaoServidor, ObjetoPai, parent) {
    // Without a parent the key stays at its defaults until AcertarChaveObjetoFilho is called.
    if (ObjetoPai != nullptr)
        AcertarChaveObjetoFilho(ObjetoPai);
}

// Copies the values, it does not link them: if the obligation's number changes later, this must
// run again or the note keeps the old one. A null parent or one of another class leaves the note's
// key as it was.
void TNotasRecolhimento::AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) {
    const auto* r = qobject_cast<const TIcmsRecolhimento*>(ObjetoPai);
    if (r == nullptr)
        return;
    cod_fcontribuinte = r->cod_fcontribuinte;
    cod_festabelecimento = r->cod_festabelecimento;
    num_icms_recolhimento = r->num_icms_recolhimento;
    Setcnpj_licenca(r->cnpj_licenca());
}

// Reads the key from the parent rather than from the note's own members. Without an obligation as
// parent it uses empty texts and number 0, so the statement stays complete.
QString TNotasRecolhimento::SQLListarFilhos() {
    const auto* r = qobject_cast<const TIcmsRecolhimento*>(FObjetoNegocioPai);
    const QString contribuinte =
        TConexaoServidor::Texto(r != nullptr ? r->cod_fcontribuinte : QString());
    const QString estabelecimento =
        TConexaoServidor::Texto(r != nullptr ? r->cod_festabelecimento : QString());
    const QString numero = QString::number(r != nullptr ? r->num_icms_recolhimento : 0);
    // Both tables are joined below under the alias ef by the same columns, so a column added to
    // the join must exist in each.
    const QString documentos =
        Integracao_xml ? QStringLiteral("tab_edocto_fiscal") : QStringLiteral("tab_fdocto_fiscal");
    // The join to the documents leaves out a note whose document is gone, which is why
    // ProcessarFilhos deletes by key as well. The distinct keeps a note from appearing once per
    // matching document row.
    return QStringLiteral(
               " select distinct nr.* from tab_notas_recolhimento nr "
               " inner join tab_ficms_recolhimento ir on (ir.cod_fcontribuinte = "
               "nr.cod_fcontribuinte and ir.cod_festabelecimento = nr.cod_festabelecimento and "
               "ir.num_icms_recolhimento = nr.num_icms_recolhimento and ir.cod_fcontribuinte = ") +
           contribuinte + QStringLiteral(" and ir.cod_festabelecimento = ") + estabelecimento +
           QStringLiteral(" and ir.num_icms_recolhimento = ") + numero +
           QStringLiteral(") inner join ") + documentos +
           QStringLiteral(
               " ef on (ef.cod_fcontribuinte = nr.cod_fcontribuinte and ef.cod_festabelecimento "
               "= nr.cod_festabelecimento and ef.cod_fsistema = nr.cod_fsistema and "
               "ef.cod_fparticipante = nr.cod_fparticipante and ef.flg_docto_fiscal = "
               "nr.flg_docto_fiscal and ef.chv_escrita = nr.chv_escrita and "
               "ef.num_docto_fiscal = nr.num_docto_fiscal and ef.cod_fcontribuinte = ") +
           contribuinte + QStringLiteral(" and ef.cod_festabelecimento = ") + estabelecimento +
           QStringLiteral(")");
}

// Unlike the obligation's check it does not look at the operation. Taxpayer, establishment and
// obligation number come from the parent, so an error on one of them points to a key not yet
// copied rather than to the user's input on the note.
void TNotasRecolhimento::EfetuarPreValidacao() {
    TClasseNegocioFilho::EfetuarPreValidacao();
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Código do Contribuinte (CNPJ) - Obrigatório!!"));
    if (num_docto_fiscal == 0)
        throw EVorstalError(QStringLiteral("Número do Documento Fiscal - Obrigatório!!"));
    if (flg_docto_fiscal.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Tipo Documento Fiscal - Obrigatório!!"));
    if (cod_fparticipante.trimmed().isEmpty())
        throw EVorstalError(
            QStringLiteral("Código de Participante: Cliente/Fornecedor - Obrigatório!!"));
    if (cod_festabelecimento.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Código do Estabelecimento (CNPJ) - Obrigatório!!"));
    if (cod_fsistema.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Código do Sistema - Obrigatório!!"));
    if (num_icms_recolhimento == 0)
        throw EVorstalError(QStringLiteral("Número do Recolhimento - Obrigatório!!"));
    if (chv_escrita == 0)
        throw EVorstalError(QStringLiteral("Chave de Escrita - Inválida"));
}

QString TNotasRecolhimento::RetornarDescCampo(const QString& NomeCampo) {
    bool achou = false;
    const QString d = Descricao(NomeCampo,
                                {{"COD_FCONTRIBUINTE", "CNPJ Contribuinte"},
                                 {"COD_FESTABELECIMENTO", "CNPJ Estabelecimento"},
                                 {"VLR_RECOLHIMENTO", "Valor do Recolhimento"}},
                                achou);
    // Fields outside the table get an underscore before the upper-cased name, "chv_escrita" giving
    // "_CHV_ESCRITA", where the obligation returns the bare name.
    return achou ? d : QLatin1Char('_') + NomeCampo.toUpper();
}

// Builds no statement whatever the row holds; as with the obligation, the result is empty.
QString TNotasRecolhimento::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}
