// The checks a fiscal document passes before it is written or deleted.

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_DoctoFiscalSQL.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

const QString kPeriodoFechado = QStringLiteral(
    "A data informada no documento pertence a um período fechado - Operação não Autorizada!");

QString ValorMensagem(const Currency& Valor) {
    return FormatCurr(QStringLiteral("#,##0.00"), Valor);
}

// Two decimals of a header amount.
Currency Centavos(double Valor) {
    return Currency::FromDouble(FuncoesBasicas::Arredondar(Valor, 2));
}

bool TipoServico(const QString& Tipo) {
    return Tipo == QLatin1String("0") || Tipo == QLatin1String("1");
}

bool TipoMercadoria(const QString& Tipo) {
    return Tipo == QLatin1String("2") || Tipo == QLatin1String("3");
}

}  // namespace

void TDoctoFiscal::Recusar(const QString& Mensagem) {
    Setlog_msg(Mensagem);
    throw EVorstalError(Mensagem);
}

void TDoctoFiscal::ValidarPeriodoGravado() {
    const QDate inicio(int(chv_escrita / 100), int(chv_escrita % 100), 1);
    if (!inicio.isValid())
        return;
    if (!ValidaEscritaContribuicoes(cod_fcontribuinte, inicio) ||
        !ValidaEscritaFiscal(cod_fcontribuinte, cod_festabelecimento, inicio))
        Recusar(kPeriodoFechado);
}

void TDoctoFiscal::EfetuarPreValidacao() {
    // A write may store the key: an answer taken before it no longer holds.
    FChaveVerificada = TChaveVerificada();
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // An unknown kind is refused by the conversion itself.
    TiposFiscais::StringToTipoDoctoFiscal(Fflg_docto_fiscal);
    const QString tipo = Fflg_docto_fiscal;

    const TDateTime dataDocumento =
        tipo == QLatin1String("3") ? dta_docto_fiscal : dta_ent_sai_exec_serv;
    const QDate dataPeriodo =
        dataDocumento.Vazia() ? FConexaoServidor->PegarDataServidorBD() : dataDocumento.ToQDate();
    // A document keeps its period key: altering it may not move it out of a closed month.
    if (FTipoOperacao == toAlteracao)
        ValidarPeriodoGravado();
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, dataPeriodo);
    if (((FTipoOperacao == toInclusao || FTipoOperacao == toExclusao) && !FbEscritaAtiva) ||
        (FTipoOperacao == toAlteracao && (!FbEscreveContrib || !FbEscreveFiscal)))
        Recusar(kPeriodoFechado);
    if (FTipoOperacao == toExclusao)
        return;
    flg_docto_extemporaneo = DoctoFiscalSQL::IndicadorExtemporaneo(flg_docto_extemporaneo);

    if (flg_pagto.isEmpty())
        Recusar(
            QStringLiteral("O Indicador de tipo de pagamento é de preenchimento Obrigatório!!"));

    const bool manual = !FFlgIntegracao && !FflgReprocessamentoLog;
    if (manual) {
        if (TipoServico(tipo) &&
            FListaDoctoFiscalItemServico->DataSetControle()->RecordCount() == 0)
            Recusar(QStringLiteral("É necessário incluir pelo menos um item de Serviço"));
        if (TipoMercadoria(tipo) && FListaDoctoFiscalItem->DataSetControle()->RecordCount() == 0)
            Recusar(QStringLiteral("É necessário incluir pelo menos um item de Nota Fiscal"));
    }

    if (cod_festabelecimento.isEmpty())
        Recusar(QStringLiteral("Estabelecimento Obrigatório!"));
    if (cod_fparticipante.isEmpty())
        Recusar(QStringLiteral("Participante Obrigatório!"));
    if (flg_emitente.isEmpty())
        Recusar(QStringLiteral("Tipo Emitente Obrigatório!"));
    if (cod_fsituacao.isEmpty())
        Recusar(QStringLiteral("Código de Situação Obrigatório!"));
    if (num_docto_fiscal == 0)
        Recusar(QStringLiteral("Número de Documento é Obrigatório!"));
    if (dta_docto_fiscal.Vazia())
        Recusar(QStringLiteral("Data do Documento Obrigatório!"));
    if (dta_ent_sai_exec_serv.Vazia())
        Recusar(TipoServico(tipo) ? QStringLiteral("Data de Execução/Conclusão Obrigatória!")
                                  : QStringLiteral("Data do Entrada/Saida Obrigatória!"));

    if (FTipoOperacao == toInclusao && !FFlgIntegracao) {
        const QDate d =
            (tipo == QLatin1String("3") ? dta_docto_fiscal : dta_ent_sai_exec_serv).ToQDate();
        chv_escrita = qint64(d.year()) * 100 + d.month();
    }

    if (cod_fmodelo == QLatin1String("55") && tipo > QLatin1String("1")) {
        if (chv_nfe.isEmpty())
            Recusar(QStringLiteral("Chave de Acesso da NFe é Obrigatória!"));
        const QString corpo = chv_nfe.left(43);
        if (chv_nfe != corpo + FuncoesBasicas::Modulo11(corpo))
            Recusar(QStringLiteral("Chave de Acesso da NFe - Inválida!"));
    }

    if (manual)
        ValidarTotais();

    if (flg_docto_extemporaneo == QLatin1String("S")) {
        const QDate entrada = dta_ent_sai_exec_serv.ToQDate();
        const TDateTime inicioMes = TDateTime::FromQDate(QDate(entrada.year(), entrada.month(), 1));
        if (dta_docto_extemporaneo >= inicioMes)
            Recusar(QStringLiteral(
                "Data extemporânea deve ser menor que o período de apuração do lançamento!"));
        if (dta_docto_extemporaneo.Vazia())
            Recusar(QStringLiteral("Data extemporânea Nula ou Inválida!"));
    }
}

void TDoctoFiscal::ValidarTotais() {
    const QString tipo = Fflg_docto_fiscal;
    const auto comparar = [this](double Capa, const Currency& Itens, const char* Imposto) {
        if (Centavos(Capa) != Itens)
            Recusar(QStringLiteral("A Soma dos Valores de %1 dos Itens (%2) difere do Valor do %1 "
                                   "da Capa da NF (%3)!")
                        .arg(QLatin1String(Imposto), ValorMensagem(Itens),
                             ValorMensagem(Currency::FromDouble(Capa))));
    };
    if (TipoServico(tipo)) {
        TotalizarServicos();
        const Currency capa = Centavos(
            (Currency::FromDouble(vlr_merc_serv) - Currency::FromDouble(vlr_desconto)).ToDouble());
        const Currency diferenca = capa - (FTValorItem - FTValorDesconto);
        const Currency tolerancia = Currency::FromRaw(Currency::Escala / 2);
        if (diferenca <= -tolerancia || diferenca >= tolerancia)
            Recusar(QStringLiteral("O Valor Total dos Itens (%1) difere do Total da Capa da NF "
                                   "(%2)!")
                        .arg(ValorMensagem(FTValorItem),
                             ValorMensagem(Currency::FromDouble(vlr_merc_serv))));
        comparar(vlr_pis, FTValorPisItem, "PIS");
        comparar(vlr_cofins, FTValorCofinsItem, "COFINS");
    } else if (TipoMercadoria(tipo)) {
        TotalizarMercadorias();
        // The items' values are the goods' gross values: their sum is the goods total.
        const Currency& mercadorias = FTValorItem;
        if (Centavos(vlr_merc_serv) != mercadorias)
            Recusar(QStringLiteral("O Valor Total dos Itens (%1) difere do Total de Mercadorias da "
                                   "Capa da NF (%2)!")
                        .arg(ValorMensagem(mercadorias),
                             ValorMensagem(Currency::FromDouble(vlr_merc_serv))));
        comparar(vlr_pis, FTValorPisItem, "PIS");
        comparar(vlr_cofins, FTValorCofinsItem, "COFINS");
        comparar(vlr_ipi, FTValorIPI, "IPI");
        comparar(vlr_icms_st, FTValorIcmsST, "ICMS ST");
    }
}
