// The checks a fiscal document passes before it is written or deleted.

#include "U_CampoRecusado.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalSQL.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// Shared by the test of the stored month and the test of the date's month, so a closed period
// gives the same text whichever refuses.
const QString kPeriodoFechado = QStringLiteral(
    "A data informada no documento pertence a um período fechado - Operação não Autorizada!");

// Serves the text of refusals only; no comparison goes through it.
QString ValorMensagem(const Currency& Valor) {
    return FormatCurr(QStringLiteral("#,##0.00"), Valor);
}

// Two decimals of a header amount.
Currency Centavos(double Valor) {
    // Header amounts are doubles. Rounded before the conversion, 150.30000000000001 and 150.3 both
    // compare as 150.30, so binary residue alone does not refuse a document.
    return Currency::FromDouble(FuncoesBasicas::Arredondar(Valor, 2));
}

// A kind outside "0" to "3" matches neither this test nor TipoMercadoria, and so passes without an
// item count or a comparison of totals.
bool TipoServico(const QString& Tipo) {
    return Tipo == QLatin1String("0") || Tipo == QLatin1String("1");
}

bool TipoMercadoria(const QString& Tipo) {
    return Tipo == QLatin1String("2") || Tipo == QLatin1String("3");
}

}  // namespace

// Does not return: the message is stored through Setlog_msg first, then thrown, so callers need no
// return after it.
void TDoctoFiscal::Recusar(const QString& Mensagem) {
    Setlog_msg(Mensagem);
    throw EVorstalError(Mensagem);
}

// Works as Recusar does, but the exception also carries the column name, so that whoever catches
// it can tell which field was refused.
void TDoctoFiscal::RecusarCampo(const QString& Mensagem, const QString& Campo) {
    Setlog_msg(Mensagem);
    throw ECampoRecusado(Mensagem, Campo);
}

// Stops at the first amount refused. Signs are tested before the limits because a negative
// discount would otherwise offset an excessive abatement in the sum at the end.
void TDoctoFiscal::ValidarValoresCabecalho() {
    const struct {
        double TDoctoFiscal::*Valor;
        const char* Campo;
        const char* Nome;
    } valores[] = {
        {&TDoctoFiscal::vlr_docto_fiscal, "VLR_DOCTO_FISCAL", "Valor do Documento"},
        {&TDoctoFiscal::vlr_merc_serv, "VLR_MERC_SERV", "Valor das Mercadorias/Serviços"},
        {&TDoctoFiscal::vlr_desconto, "VLR_DESCONTO", "Valor do Desconto"},
        {&TDoctoFiscal::vlr_abatimento, "VLR_ABATIMENTO", "Valor do Abatimento"},
        {&TDoctoFiscal::vlr_frete, "VLR_FRETE", "Valor do Frete"},
        {&TDoctoFiscal::vlr_seguro, "VLR_SEGURO", "Valor do Seguro"},
        {&TDoctoFiscal::vlr_outras_despesas, "VLR_OUTRAS_DESPESAS", "Valor de Outras Despesas"},
        {&TDoctoFiscal::vlr_base_calc_icms, "VLR_BASE_CALC_ICMS", "Base de Cálculo do ICMS"},
        {&TDoctoFiscal::vlr_icms, "VLR_ICMS", "Valor do ICMS"},
        {&TDoctoFiscal::vlr_base_calc_icms_st, "VLR_BASE_CALC_ICMS_ST",
         "Base de Cálculo do ICMS ST"},
        {&TDoctoFiscal::vlr_icms_st, "VLR_ICMS_ST", "Valor do ICMS ST"},
        {&TDoctoFiscal::vlr_ipi, "VLR_IPI", "Valor do IPI"},
        {&TDoctoFiscal::vlr_pis, "VLR_PIS", "Valor do PIS"},
        {&TDoctoFiscal::vlr_cofins, "VLR_COFINS", "Valor da COFINS"},
    };
    // The sign is tested on the rounded amount: -0.004 becomes 0.00 and passes, while -0.01 is
    // refused.
    for (const auto& v : valores)
        if (Centavos(this->*v.Valor) < Currency())
            RecusarCampo(QStringLiteral("O %1 não pode ser negativo (%2)!")
                             .arg(QString::fromUtf8(v.Nome),
                                  ValorMensagem(Currency::FromDouble(this->*v.Valor))),
                         QString::fromLatin1(v.Campo));
    // The discount and the abatement reduce the goods (or services): together never more.
    const Currency base = Centavos(vlr_merc_serv);
    // Each amount is rounded before it is added or compared, so the limits below work on the same
    // cents the user reads in the message.
    const Currency desconto = Centavos(vlr_desconto);
    const Currency abatimento = Centavos(vlr_abatimento);
    if (desconto > base)
        RecusarCampo(QStringLiteral("O Valor do Desconto (%1) não pode ser maior que o Valor das "
                                    "Mercadorias/Serviços (%2)!")
                         .arg(ValorMensagem(desconto), ValorMensagem(base)),
                     QStringLiteral("VLR_DESCONTO"));
    // Reached only when the discount alone fits, so the abatement is the field blamed. With goods
    // of 100.00, a discount of 60.00 and an abatement of 50.00, the first test passes and this one
    // refuses 110.00. A sum equal to the goods is accepted.
    if (desconto + abatimento > base)
        RecusarCampo(
            QStringLiteral("O Valor do Abatimento (%1) somado ao Desconto (%2) não pode "
                           "ser maior que o Valor das Mercadorias/Serviços (%3)!")
                .arg(ValorMensagem(abatimento), ValorMensagem(desconto), ValorMensagem(base)),
            QStringLiteral("VLR_ABATIMENTO"));
}

// Takes the month from the key the document already has, not from its dates: 202403 splits into
// 2024 and 3 and is tested as 1 March 2024.
void TDoctoFiscal::ValidarPeriodoGravado() {
    const QDate inicio(int(chv_escrita / 100), int(chv_escrita % 100), 1);
    // A key such as 0 gives month 0 and no valid date. Nothing is tested for it here, and the
    // caller goes on to the period of the document's date.
    if (!inicio.isValid())
        return;
    // Both books must accept the month; one refusal is enough to stop the alteration.
    if (!ValidaEscritaContribuicoes(cod_fcontribuinte, inicio) ||
        !ValidaEscritaFiscal(cod_fcontribuinte, cod_festabelecimento, inicio))
        Recusar(kPeriodoFechado);
}

// The first failure throws, so each step may rely on those before it. The period comes first
// because a deletion needs nothing more; amounts, mandatory fields, the period key, the access key
// and the item totals follow.
void TDoctoFiscal::EfetuarPreValidacao() {
    // A write may store the key: an answer taken before it no longer holds.
    FChaveVerificada = TChaveVerificada();
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // An unknown kind is refused by the conversion itself.
    TiposFiscais::StringToTipoDoctoFiscal(Fflg_docto_fiscal);
    const QString tipo = Fflg_docto_fiscal;

    // Kind "3" is placed in its period by the document date, the other kinds by
    // dta_ent_sai_exec_serv. The period key set further down makes the same choice, so the two
    // must change together.
    const TDateTime dataDocumento =
        tipo == QLatin1String("3") ? dta_docto_fiscal : dta_ent_sai_exec_serv;
    // The mandatory dates are tested only further down, so an empty one can reach this line. The
    // database server's date then takes its place for the period test.
    const QDate dataPeriodo =
        dataDocumento.Vazia() ? FConexaoServidor->PegarDataServidorBD() : dataDocumento.ToQDate();
    // A document keeps its period key: altering it may not move it out of a closed month.
    if (FTipoOperacao == toAlteracao)
        ValidarPeriodoGravado();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dataPeriodo);
    // The flags are read only after CarregaEscrita has run for this period. An insert or a
    // deletion looks at FbEscritaAtiva; an alteration needs both the contributions and the fiscal
    // flag.
    if (((FTipoOperacao == toInclusao || FTipoOperacao == toExclusao) && !FbEscritaAtiva) ||
        (FTipoOperacao == toAlteracao && (!FbEscreveContrib || !FbEscreveFiscal)))
        Recusar(kPeriodoFechado);
    // A document being deleted may have missing fields or totals that do not match; only a closed
    // period keeps it from going.
    if (FTipoOperacao == toExclusao)
        return;
    ValidarValoresCabecalho();
    // The indicator is rewritten before the last block of this method compares it with "S".
    flg_docto_extemporaneo = DoctoFiscalSQL::IndicadorExtemporaneo(flg_docto_extemporaneo);

    if (flg_pagto.isEmpty())
        RecusarCampo(
            QStringLiteral("O Indicador de tipo de pagamento é de preenchimento Obrigatório!!"),
            QStringLiteral("FLG_PAGTO"));

    // Integrated and reprocessed documents skip the item count here and the comparison of totals
    // below; all the other checks still apply to them.
    const bool manual = !FFlgIntegracao && !FflgReprocessamentoLog;
    if (manual) {
        if (TipoServico(tipo) &&
            FListaDoctoFiscalItemServico->DataSetControle()->RecordCount() == 0)
            Recusar(QStringLiteral("É necessário incluir pelo menos um item de Serviço"));
        if (TipoMercadoria(tipo) && FListaDoctoFiscalItem->DataSetControle()->RecordCount() == 0)
            Recusar(QStringLiteral("É necessário incluir pelo menos um item de Nota Fiscal"));
    }

    if (cod_festabelecimento.isEmpty())
        RecusarCampo(QStringLiteral("Estabelecimento Obrigatório!"),
                     QStringLiteral("COD_FESTABELECIMENTO"));
    if (cod_fparticipante.isEmpty())
        RecusarCampo(QStringLiteral("Participante Obrigatório!"),
                     QStringLiteral("COD_FPARTICIPANTE"));
    if (flg_emitente.isEmpty())
        RecusarCampo(QStringLiteral("Tipo Emitente Obrigatório!"), QStringLiteral("FLG_EMITENTE"));
    if (cod_fsituacao.isEmpty())
        RecusarCampo(QStringLiteral("Código de Situação Obrigatório!"),
                     QStringLiteral("COD_FSITUACAO"));
    if (num_docto_fiscal == 0)
        RecusarCampo(QStringLiteral("Número de Documento é Obrigatório!"),
                     QStringLiteral("NUM_DOCTO_FISCAL"));
    if (dta_docto_fiscal.Vazia())
        RecusarCampo(QStringLiteral("Data do Documento Obrigatório!"),
                     QStringLiteral("DTA_DOCTO_FISCAL"));
    if (dta_ent_sai_exec_serv.Vazia())
        RecusarCampo(TipoServico(tipo) ? QStringLiteral("Data de Execução/Conclusão Obrigatória!")
                                       : QStringLiteral("Data do Entrada/Saida Obrigatória!"),
                     QStringLiteral("DTA_ENT_SAI_EXEC_SERV"));

    if (FTipoOperacao == toInclusao && !FFlgIntegracao) {
        // Both dates are known to be filled by now. 15 March 2024 gives 2024 * 100 + 3 = 202403.
        // An alteration keeps its key, and an integrated document arrives here with its own.
        const QDate d =
            (tipo == QLatin1String("3") ? dta_docto_fiscal : dta_ent_sai_exec_serv).ToQDate();
        chv_escrita = qint64(d.year()) * 100 + d.month();
    }

    // This is a text comparison: "2" and "3" pass it, the service kinds "0" and "1" do not.
    if (cod_fmodelo == QLatin1String("55") && tipo > QLatin1String("1")) {
        if (chv_nfe.isEmpty())
            RecusarCampo(QStringLiteral("Chave de Acesso da NFe é Obrigatória!"),
                         QStringLiteral("CHV_NFE"));
        // The check digit is recomputed from the first 43 characters and the whole key rebuilt for
        // comparison. A shorter key is taken entire by left(43), so the digit appended makes it
        // differ and it is refused.
        const QString corpo = chv_nfe.left(43);
        if (chv_nfe != corpo + FuncoesBasicas::Modulo11(corpo))
            RecusarCampo(QStringLiteral("Chave de Acesso da NFe - Inválida!"),
                         QStringLiteral("CHV_NFE"));
    }

    if (manual)
        ValidarTotais();

    if (flg_docto_extemporaneo == QLatin1String("S")) {
        const QDate entrada = dta_ent_sai_exec_serv.ToQDate();
        // The late document's date must fall before the first day of the entry month. For an entry
        // on 15 March 2024, 29 February passes and 1 March is refused.
        const TDateTime inicioMes = TDateTime::FromQDate(QDate(entrada.year(), entrada.month(), 1));
        if (dta_docto_extemporaneo >= inicioMes)
            Recusar(QStringLiteral(
                "Data extemporânea deve ser menor que o período de apuração do lançamento!"));
        if (dta_docto_extemporaneo.Vazia())
            Recusar(QStringLiteral("Data extemporânea Nula ou Inválida!"));
    }
}

// Compares the header with the sums of the items, by rules that differ between services and goods.
// Other kinds leave without any comparison.
void TDoctoFiscal::ValidarTotais() {
    const QString tipo = Fflg_docto_fiscal;
    // Only the header side is rounded; the item total is compared as it stands and must match to
    // the cent, with no tolerance.
    const auto comparar = [this](double Capa, const Currency& Itens, const char* Imposto) {
        if (Centavos(Capa) != Itens)
            Recusar(QStringLiteral("A Soma dos Valores de %1 dos Itens (%2) difere do Valor do %1 "
                                   "da Capa da NF (%3)!")
                        .arg(QLatin1String(Imposto), ValorMensagem(Itens),
                             ValorMensagem(Centavos(Capa))));
    };
    if (TipoServico(tipo)) {
        // Must run before the comparisons, which read the FT totals.
        TotalizarServicos();
        const Currency capa = Centavos(
            (Currency::FromDouble(vlr_merc_serv) - Currency::FromDouble(vlr_desconto)).ToDouble());
        // Services are compared net of discount on both sides: a header of 100.00 less 10.00
        // against items of 100.00 less 10.00 gives 0.
        const Currency diferenca = capa - (FTValorItem - FTValorDesconto);
        const Currency tolerancia = Currency::FromRaw(Currency::Escala / 2);
        // The limit itself is refused: a difference equal to the tolerance, in either direction,
        // is already too much.
        if (diferenca <= -tolerancia || diferenca >= tolerancia)
            Recusar(QStringLiteral("O Valor Total dos Itens (%1) difere do Total da Capa da NF "
                                   "(%2)!")
                        .arg(ValorMensagem(FTValorItem),
                             ValorMensagem(Currency::FromDouble(vlr_merc_serv))));
        comparar(vlr_pis, FTValorPisItem, "PIS");
        comparar(vlr_cofins, FTValorCofinsItem, "COFINS");
    } else if (TipoMercadoria(tipo)) {
        TotalizarMercadorias();
        // The items' values are the goods' gross values: their sum is the goods total, each to
        // the cent as compared (a discount, on the items or on the header, is not part of it).
        const Currency& mercadorias = FTValorItem;
        // Unlike services, goods get no tolerance: one cent of difference refuses the document.
        const Currency capa = Centavos(vlr_merc_serv);
        if (capa != mercadorias)
            Recusar(QStringLiteral("O Valor Total dos Itens (%1) difere do Total de Mercadorias da "
                                   "Capa da NF (%2)!")
                        .arg(ValorMensagem(mercadorias), ValorMensagem(capa)));
        comparar(vlr_pis, FTValorPisItem, "PIS");
        comparar(vlr_cofins, FTValorCofinsItem, "COFINS");
        comparar(vlr_ipi, FTValorIPI, "IPI");
        comparar(vlr_icms_st, FTValorIcmsST, "ICMS ST");
    }
}
