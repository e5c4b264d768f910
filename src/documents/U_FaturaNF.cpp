/*
 * Validates and stores an invoice with its instalments, and builds the SQL that ties fiscal notes
 * to it. On a write, the pre-validation checks the fields and the period and, for an insert,
 * derives the period key; the instalments are then saved or deleted through the child list. The
 * link is kept on the note's side, in three columns of tab_fdocto_fiscal that name the invoice,
 * its system and its period key. The builders for linking and listing only return text, which the
 * caller has to run.
 */
#include "U_FaturaNF.h"

#include <QHash>
#include <utility>

#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_FaturaNFParcela.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// DM_Dados may be null, in which case the licence handed to the filters is an empty string.
QString LicencaLogadaFatura() {
    return DM_Dados != nullptr ? DM_Dados->DadosLogin.chave_licenca : QString();
}

// A key or number handed over as text, written as an integer literal; anything else is refused
// before it can reach the statement.
QString InteiroSQLFatura(const QString& Valor, const QString& Nome) {
    // What goes into the statement is the parsed number, not the text received: " 0202403 " comes
    // out as 202403. Empty text, letters and values beyond 64 bits fail the conversion and throw
    // with the name of the field.
    bool ok = false;
    const qint64 n = Valor.trimmed().toLongLong(&ok);
    if (!ok)
        throw EVorstalError(QStringLiteral("Valor inválido para ") + Nome + QStringLiteral(": \"") +
                            Valor + QStringLiteral("\"."));
    return QString::number(n);
}

// The note is linked to this very invoice.
QString VinculadaAFatura(const QString& CodFatura, const QString& CodSistema,
                         const QString& ChaveEscrita) {
    // All three columns must match, because the same invoice number may exist in another system or
    // another month. The condition relies on the alias df, so the query that takes it must give
    // that name to tab_fdocto_fiscal.
    return QStringLiteral("df.cod_fatura_nf = ") + TConexaoServidor::Texto(CodFatura) +
           QStringLiteral(" and df.cod_sistema_fatura = ") + TConexaoServidor::Texto(CodSistema) +
           QStringLiteral(" and df.chv_escrita_fatura = ") +
           InteiroSQLFatura(ChaveEscrita, QStringLiteral("a chave de escrita da fatura"));
}

// Keys are in upper case because RetornarDescCampo converts the name before looking it up; an
// entry in lower case would never be found. The table is built on the first call and reused.
const QHash<QString, QString>& DescricoesFatura() {
    static const QHash<QString, QString> d = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("COD_FESTABELECIMENTO"), QStringLiteral("Cód. Estabelecimento")},
        {QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("Cód. Participante")},
        {QStringLiteral("NOM_PARTICIPANTE"), QStringLiteral("Participante")},
        {QStringLiteral("COD_FATURA_NF"), QStringLiteral("Num. Docto.")},
        {QStringLiteral("DES_FATURA_NF"), QStringLiteral("Desc. Docto.")},
        {QStringLiteral("FLG_IND_EMITENTE"), QStringLiteral("Ind. Emitente")},
        {QStringLiteral("FLG_IND_TITULO"), QStringLiteral("Ind. Tipo Título")},
        {QStringLiteral("NUM_PARCELAS"), QStringLiteral("Qtde. Parcelas")},
        {QStringLiteral("VLR_TOTAL_PARCELAS"), QStringLiteral("Valor Total")},
        {QStringLiteral("DTA_PRIMEIRO_VENCIMENTO"), QStringLiteral("Primeiro Vencto.")},
        {QStringLiteral("DTA_ULTIMO_VENCIMENTO"), QStringLiteral("Ultimo Vencto.")}};
    return d;
}

}  // namespace

TFaturaNF::TFaturaNF(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocioEscrita(ConexaoServidor, parent) {}

TFaturaNF::~TFaturaNF() = default;

// The instalment list exists only between this call and DestruirObjetosFilhos, which frees it;
// ProcessarFilhos allows for its absence.
void TFaturaNF::CriarObjetosFilhos() {
    FListaParcelas = new TListaFilhos(FConexaoServidor, nullptr,
                                      &TFaturaNFParcela::staticMetaObject, this, this);
}

void TFaturaNF::DestruirObjetosFilhos() {
    delete FListaParcelas;
    // Cleared so that a later ProcessarFilhos finds no list and a second call here deletes
    // nothing.
    FListaParcelas = nullptr;
}

// Builds the period key as year * 100 + month: 15 March 2024 gives 202403. An invalid date gives
// 0, which is no real period.
qint64 TFaturaNF::ChaveEscrita(const QDate& Data) {
    if (!Data.isValid())
        return 0;
    return qint64(Data.year()) * 100 + Data.month();
}

void TFaturaNF::Ler() {
    TClasseNegocioEscrita::Ler();
    // The period is loaded after the base class has read the record, because the taxpayer,
    // establishment and date passed here come from that record.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dta_escrita_fiscal.ToQDate());
}

// The date is tested before the period, since the period is derived from it, and the period key is
// set last, once nothing can be refused any more. These checks make no exception for a deletion.
void TFaturaNF::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    const QString outros = TiposFiscais::TipoIndFaturaToString(tifOutros);
    // The type is compared through the conversion of tifOutros rather than a literal, so the code
    // is defined in one place. A description made only of spaces counts as missing.
    if (flg_ind_titulo == outros && des_fatura_nf.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Para títulos do tipo (") + outros +
                            QStringLiteral(") o campo de descrição passa a ser Obrigatório."));
    if (dta_escrita_fiscal.Vazia())
        throw EVorstalError(
            QStringLiteral("A data de esrituração é de preenchimento Obrigatório!"));
    const QDate data = dta_escrita_fiscal.ToQDate();
    // CarregaEscrita has to run for this date before flgEscreveFiscal is asked, or the answer
    // would not concern the invoice's own month.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, data);
    if (!flgEscreveFiscal())
        throw EVorstalError(QStringLiteral(
            "A data informada no documento pertence a um período fechado - Operação não "
            "Autorizada!"));
    // The key columns, told by name rather than by the server's not-null error.
    const std::pair<const QString*, const char*> chave[] = {
        {&cod_festabelecimento, "O Código do Estabelecimento é de preenchimento Obrigatório."},
        {&cod_fparticipante, "O Código do Participante é de preenchimento Obrigatório."},
        {&cod_fatura_nf, "O Número do Documento é de preenchimento Obrigatório."}};
    // Stops at the first blank column, in the order of the table; spaces alone count as blank.
    for (const auto& [valor, mensagem] : chave)
        if (valor->trimmed().isEmpty())
            throw EVorstalError(QString::fromUtf8(mensagem));
    // Only an insert derives the key. An alteration keeps the stored one, even when the
    // bookkeeping date moves to another month, because the notes linked to the invoice refer to it
    // by that key.
    if (FTipoOperacao == toInclusao)
        chv_escrita = ChaveEscrita(data);
}

void TFaturaNF::ProcessarFilhos() {
    if (FListaParcelas == nullptr)
        return;
    // Deleting the invoice deletes its instalments; an insert or an alteration goes through the
    // same GravarFilhos.
    if (FTipoOperacao == toExclusao)
        FListaParcelas->ExcluirFilhos();
    else
        FListaParcelas->GravarFilhos();
}

// Lists the taxpayer's invoices, limited by the licence held in this object. The inner join brings
// the participant's name, so an invoice whose participant is not registered does not appear.
QString TFaturaNF::SQLListaCadastro() {
    return QStringLiteral(
               "select f.cod_fcontribuinte, f.cod_festabelecimento, f.dta_primeiro_vencimento, "
               "f.dta_ultimo_vencimento, f.cod_fatura_nf, f.num_parcelas, f.vlr_total_parcelas, "
               "f.cod_fparticipante, p.nom_participante, f.flg_ind_emitente, f.flg_ind_titulo, "
               "f.des_fatura_nf, f.chv_escrita, f.cod_fsistema, f.flg_status_reg, "
               "f.dta_escrita_fiscal from tab_fatura_nf f inner join tab_fparticipante p on "
               "p.cod_fcontribuinte = f.cod_fcontribuinte and p.cod_fparticipante = "
               "f.cod_fparticipante where f.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) +
           FiltroLicenca(Fcnpj_licenca, QStringLiteral("f"));
}

// The captions of this class come first; a column not among them is left to the base class.
QString TFaturaNF::RetornarDescCampo(const QString& NomeCampo) {
    const auto i = DescricoesFatura().constFind(NomeCampo.toUpper());
    if (i != DescricoesFatura().constEnd())
        return *i;
    return TClasseNegocioEscrita::RetornarDescCampo(NomeCampo);
}

// The base class formats first, so the formats set here prevail for the instalment count, the
// total and the two due dates.
void TFaturaNF::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocioEscrita::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("NUM_PARCELAS"))
        Campo->SetDisplayFormat(QStringLiteral("00"));
    else if (n == QLatin1String("VLR_TOTAL_PARCELAS"))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
    else if (n == QLatin1String("DTA_PRIMEIRO_VENCIMENTO") ||
             n == QLatin1String("DTA_ULTIMO_VENCIMENTO"))
        Campo->SetDisplayFormat(QStringLiteral("DD/MM/YYYY"));
}

void TFaturaNF::DataSetToAtributoFixo(TClientDataSet* /*DataSet*/) {
    throw EVorstalErrorIntegration(QStringLiteral(
        "O metodo \"DataSetToAtributoFixo\" do Objeto TFaturaNF não foi implementado."));
}

QString TFaturaNF::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalErrorIntegration(QStringLiteral(
        "O metodo \"MontarSQLInclusaoIntegracao\" do Objeto TFaturaNF não foi implementado."));
}

// Builds the update that links one invoice to a note or, with Vincular false, removes the link.
// The licence is that of the logged-in session, not of an object.
QString TFaturaNF::SQLVincularFatura(const QString& contribuinte, const QString& Estabelecimento,
                                     const QString& Participante, const QString& CodFatura,
                                     const QString& CodSistemaFatura,
                                     const QString& ChaveEscritaFatura, const QString& CodSistemaNF,
                                     const QString& ChaveEscritaNF, const QString& CodDoctoFiscal,
                                     bool Vincular) {
    QString valores;
    // The three link columns are set or cleared together, since VinculadaAFatura needs all of
    // them. When unlinking, the invoice arguments are not read, so an invalid invoice period key
    // is not refused.
    if (Vincular)
        valores =
            QStringLiteral("cod_fatura_nf = ") + TConexaoServidor::Texto(CodFatura) +
            QStringLiteral(", cod_sistema_fatura = ") + TConexaoServidor::Texto(CodSistemaFatura) +
            QStringLiteral(", chv_escrita_fatura = ") +
            InteiroSQLFatura(ChaveEscritaFatura, QStringLiteral("a chave de escrita da fatura"));
    else
        valores = QStringLiteral(
            "cod_fatura_nf = null, cod_sistema_fatura = null, chv_escrita_fatura = null");
    // The where clause describes the note, not the invoice: its system and period key are the NF
    // arguments. The two numeric ones go through InteiroSQLFatura, and invalid text throws before
    // any statement is returned.
    return QStringLiteral("update tab_fdocto_fiscal set ") + valores +
           QStringLiteral(" where cod_fcontribuinte = ") + TConexaoServidor::Texto(contribuinte) +
           QStringLiteral(" and cod_festabelecimento = ") +
           TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and cod_fparticipante = ") +
           TConexaoServidor::Texto(Participante) + QStringLiteral(" and cod_fsistema = ") +
           TConexaoServidor::Texto(CodSistemaNF) + QStringLiteral(" and chv_escrita = ") +
           InteiroSQLFatura(ChaveEscritaNF, QStringLiteral("a chave de escrita da nota")) +
           QStringLiteral(" and cod_fdocto_fiscal = ") +
           InteiroSQLFatura(CodDoctoFiscal, QStringLiteral("o código do documento fiscal")) +
           FiltroLicenca(LicencaLogadaFatura());
}

// Has two uses. With ListarParaVinculo false it returns the notes already linked to this invoice
// and ignores the dates and the connection. With true it returns the notes that can be chosen:
// those without an invoice and those of this one, within the dates.
QString TFaturaNF::SQLVinculoNF_X_Fatura(const QString& contribuinte,
                                         const QString& Estabelecimento,
                                         const QString& Participante, const QString& CodFatura,
                                         const QString& CodSistema, const QString& ChaveEscrita,
                                         const QDate& DtaIni, const QDate& DtaFim,
                                         TConexaoServidor* ConexaoServidor,
                                         bool ListarParaVinculo) {
    // The flag in the first column tells only whether a note has some invoice; the conditions
    // added below decide which one. Null and empty text both count as not linked.
    QString sql =
        QStringLiteral(
            "select case when coalesce(df.cod_fatura_nf, '') = '' then 'N' else 'S' "
            "end as flg_nota_vinculada, df.cod_fcontribuinte, "
            "df.cod_festabelecimento, df.cod_fparticipante, df.cod_fatura_nf, "
            "p.nom_participante, df.cod_fdocto_fiscal, df.num_docto_fiscal, "
            "df.num_serie, df.num_sub_serie, df.dta_docto_fiscal, "
            "df.dta_ent_sai_exec_serv, df.vlr_docto_fiscal, df.vlr_merc_serv, "
            "df.cod_fsistema, df.chv_escrita from tab_fdocto_fiscal df inner join "
            "tab_fparticipante p on p.cod_fcontribuinte = df.cod_fcontribuinte and "
            "p.cod_fparticipante = df.cod_fparticipante where df.cod_fcontribuinte = ") +
        TConexaoServidor::Texto(contribuinte) + QStringLiteral(" and df.cod_festabelecimento = ") +
        TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and df.cod_fparticipante = ") +
        TConexaoServidor::Texto(Participante) +
        QStringLiteral(" and df.flg_pagto = '1' and df.cod_fmodelo = '01'") +
        FiltroLicenca(LicencaLogadaFatura(), QStringLiteral("df"));
    const QString desta = VinculadaAFatura(CodFatura, CodSistema, ChaveEscrita);
    if (!ListarParaVinculo)
        return sql + QStringLiteral(" and ") + desta;
    // The connection is needed only from here on, to write the two dates in the server's form.
    if (ConexaoServidor == nullptr)
        throw EVorstalError(QStringLiteral("Conexão não informada para a lista de notas."));
    // The outer brackets matter: "and" binds tighter than "or", so without them the taxpayer and
    // participant conditions would cover only the free notes and the dates only the linked ones. A
    // note linked to this invoice but dated outside the range is left out.
    return sql + QStringLiteral(" and (coalesce(df.cod_fatura_nf, '') = '' or (") + desta +
           QStringLiteral(")) and df.dta_ent_sai_exec_serv between ") +
           ConexaoServidor->DateToDateSQL(DtaIni) + QStringLiteral(" and ") +
           ConexaoServidor->DateToDateSQL(DtaFim);
}

// Wraps the list of notes that can be chosen and filters it by the link flag. It asks the inner
// query for that list whatever ListarParaVinculo says, so a connection is required here.
QString TFaturaNF::SQLVinculoNF_X_Fatura(const QString& contribuinte,
                                         const QString& Estabelecimento,
                                         const QString& Participante, const QString& CodFatura,
                                         const QString& CodSistema, const QString& ChaveEscrita,
                                         const QDate& DtaIni, const QDate& DtaFim,
                                         TConexaoServidor* ConexaoServidor, bool ListarParaVinculo,
                                         int TipoFiltro) {
    (void)ListarParaVinculo;
    QString filtro;
    switch (TipoFiltro) {
        case 0:
            // The inner query has already dropped notes tied to other invoices, so "S" here means
            // linked to this one.
            filtro = QStringLiteral(" Aux.flg_nota_vinculada = 'S'");
            break;
        case 1:
            filtro = QStringLiteral(" Aux.flg_nota_vinculada = 'N'");
            break;
        default:
            // The flag is either "S" or "N", so this condition lets every note through; it is
            // there because the text returned below ends in "where" and needs something after it.
            filtro = QStringLiteral(" Aux.flg_nota_vinculada <> 'X'");
            break;
    }
    // The flag is computed in the select list, and a where clause at the same level cannot refer
    // to it by name; as a column of Aux it can be filtered.
    return QStringLiteral(" select Aux.* from ( ") +
           SQLVinculoNF_X_Fatura(contribuinte, Estabelecimento, Participante, CodFatura, CodSistema,
                                 ChaveEscrita, DtaIni, DtaFim, ConexaoServidor, true) +
           QStringLiteral(") Aux where") + filtro;
}
