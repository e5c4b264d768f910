// The checks an other document passes before it is written or deleted, and the totals of its
// items.

#include "U_ClientDataSet.h"
#include "U_DoctoEx.h"
#include "U_DoctoFiscalSQL.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"

namespace {

const QString kPeriodoFechadoDoctoEx = QStringLiteral(
    "A data informada no documento pertence a um período fechado - Operação não Autorizada!");

QString ValorMensagemDoctoEx(const Currency& Valor) {
    return FormatCurr(QStringLiteral("#,##0.00"), Valor);
}

// Two decimals, rounded as the system rounds its amounts.
Currency CentavosDoctoEx(const Currency& Valor) {
    // The amount passes through a double for the rounding and comes back as Currency, so the
    // results can be compared for equality.
    return Currency::FromDouble(FuncoesBasicas::Arredondar(Valor.ToDouble(), 2));
}

Currency CentavosDoctoEx(double Valor) {
    return CentavosDoctoEx(Currency::FromDouble(Valor));
}

// The length test is needed because texts compare character by character: without it "10" would
// fall between "0" and "6".
bool TipoDoctoExConhecido(const QString& Tipo) {
    return Tipo.size() == 1 && Tipo >= QLatin1String("0") && Tipo <= QLatin1String("6");
}

}  // namespace

// Never returns normally: the message is recorded first and then thrown, as an error or as an
// alert. The checks below rely on this and go on without a return after calling it.
void TDoctoEx::Recusar(const QString& Mensagem, bool Erro) {
    Setlog_msg(Mensagem);
    if (Erro)
        throw EVorstalError(Mensagem);
    throw EVorstalAlert(Mensagem);
}

void TDoctoEx::CarregarLivros(const QDate& Data) {
    FbEscreveContrib = ValidaEscritaContribuicoes(cod_fcontribuinte, Data);
    FbEscreveFiscal = ValidaEscritaFiscal(cod_fcontribuinte, cod_festabelecimento, Data);
    // Both books open, as ValidaEscritaGeral answers it by asking the same two questions again.
    // A write needs no more: the taxpayer's first open period, CarregaEscrita's last question,
    // is loaded with the document (Ler).
    FbEscritaAtiva = FbEscreveContrib && FbEscreveFiscal;
}

// Inserting or deleting needs both books open, while a change is refused only when both are
// closed. With the contributions book open and the fiscal one closed, a change passes and an
// insertion does not.
void TDoctoEx::ValidarPeriodo(const TDateTime& EntradaRecebida) {
    const auto verificar = [this](const TDateTime& Data) {
        CarregarLivros(Data.ToQDate());
        if (((FTipoOperacao == toInclusao || FTipoOperacao == toExclusao) && !FbEscritaAtiva) ||
            (FTipoOperacao == toAlteracao && !FbEscreveContrib && !FbEscreveFiscal))
            Recusar(kPeriodoFechadoDoctoEx);
    };
    // The document is filed under the month of its date; an entry date of another month must
    // be open as well. The document date is asked last, so the flags describe its period.
    if (!EntradaRecebida.Vazia() && EntradaRecebida != dta_docto_ex)
        verificar(EntradaRecebida);
    verificar(dta_docto_ex);
}

// Runs the checks of the document's type in a fixed order and stops at the first failure, so the
// user gets one message at a time. A type outside "0" to "6" matches no branch and is not checked
// here.
void TDoctoEx::ValidarCamposTipo() {
    const QString& tipo = Fflg_docto_ex;
    const auto alerta = [this](bool Falha, const char* Mensagem) {
        if (Falha)
            Recusar(QString::fromUtf8(Mensagem), false);
    };
    const auto indOper = [&] {
        alerta(flg_ind_oper.isEmpty(), "O \"Indicador de Operação\" deve ser informado!");
    };
    const auto modelo = [&] { alerta(cod_fmodelo.isEmpty(), "O \"Modelo\" deve ser informado!"); };
    const auto situacao = [&] {
        alerta(cod_fsituacao.isEmpty(), "A \"Situação\" deve ser informada!");
    };
    const auto numero = [&] {
        alerta(num_docto_ex == 0, "O \"Número Docto\" deve ser informado!");
    };
    const auto data = [&] { alerta(dta_docto_ex.Vazia(), "A \"Data Docto\" deve ser informada!"); };
    const auto entrada = [&] {
        alerta(dta_ent_sai_aquis_serv.Vazia(), "A \"Data Entrada\" deve ser informada!");
        // When called from EfetuarPreValidacao, the entry date of types other than "6" has already
        // been set equal to the document date, so this comparison can only fail for type "6".
        alerta(dta_ent_sai_aquis_serv < dta_docto_ex,
               "A \"Data Entrada\" deve maior ou igual \"Data Docto\"!");
    };
    const auto valor = [&] {
        // The items are counted again before TotalItens is read. A value of zero is refused only
        // when there are items; a document without them may stand at zero.
        FListaITEM->ContarItens();
        alerta(FListaITEM->TotalItens() > 0 && vlr_docto_ex == 0,
               "0 \"Valor do Docto\" deve ser maior que zero!");
    };

    if (tipo == QLatin1String("0")) {
        indOper();
        data();
        valor();
    } else if (tipo == QLatin1String("1")) {
        alerta(cod_fparticipante.isEmpty(), "O \"Participante\" deve ser informado!");
        modelo();
        numero();
        data();
        valor();
    } else if (tipo == QLatin1String("2")) {
        indOper();
        modelo();
        situacao();
        numero();
        data();
        entrada();
        valor();
    } else if (tipo == QLatin1String("3") || tipo == QLatin1String("4") ||
               tipo == QLatin1String("5")) {
        indOper();
        alerta(des_docto_ex.isEmpty(), "A \"Descrição do Documento\" deve ser informada!");
        modelo();
        situacao();
        numero();
        data();
        entrada();
        valor();
    } else if (tipo == QLatin1String("6")) {
        alerta(flg_ind_fret.isEmpty(), "O Indicador de \"Frete\" deve ser informado!");
        indOper();
        modelo();
        situacao();
        numero();
        data();
        entrada();
        valor();
    }
    if (TipoDoctoExConhecido(tipo) && FTipoOperacao == toInclusao) {
        const QDate d = dta_docto_ex.ToQDate();
        // The bookkeeping key is the year and month as one number: 15 March 2024 gives 202403. It
        // is set on insertion only, so a change leaves the key as it was.
        chv_escrita = qint64(d.year()) * 100 + d.month();
    }
}

// Control goes from the inherited checks to the period, the required fields, the totals and the
// out-of-period date. The period comes early because it also loads the book flags that
// TotalizarItensServicos reads later.
void TDoctoEx::EfetuarPreValidacao() {
    TClasseNegocioEscrita::EfetuarPreValidacao();
    // Kept before the next step overwrites it, so the month of the date as received is still
    // checked. With a document of 10 May and a received entry date of 2 April, April must be open
    // too.
    const TDateTime entradaRecebida = dta_ent_sai_aquis_serv;
    if (Fflg_docto_ex != QLatin1String("6"))
        dta_ent_sai_aquis_serv = dta_docto_ex;
    flg_emitente = QStringLiteral("1");

    ValidarPeriodo(entradaRecebida);
    // A deletion needs only the period check; missing fields or differing totals must not keep a
    // document from being removed.
    if (FTipoOperacao == toExclusao)
        return;

    if (cod_festabelecimento.isEmpty())
        Recusar(QStringLiteral("O \"Estabelecimento\" deve ser informado!"), false);
    if (cod_fparticipante.isEmpty())
        Recusar(QStringLiteral("O \"Participante\" deve ser informado!"), false);
    ValidarCamposTipo();

    // Integrated documents and log reprocessing keep the header values they bring: neither the
    // presence of items nor the totals are checked, and the header is not recalculated here.
    if (!FFlgIntegracao && !FflgReprocessamentoLog) {
        if (FListaITEM->DataSetControle()->RecordCount() == 0)
            Recusar(QStringLiteral("É necessário incluir pelo menos um item no Documento Fiscal"));
        ValidarTotais();
    }
    ValidarExtemporaneo();
}

// Totalling comes first and may copy the item sums into vlr_servico, vlr_pis and vlr_cofins, in
// which case those comparisons agree. They can differ only where the copy was held back by a
// closed book. vlr_docto_ex is not touched by the totalling, so types "0" and "1" are compared
// with the value as given.
void TDoctoEx::ValidarTotais() {
    TotalizarItensServicos();
    const QString& tipo = Fflg_docto_ex;
    const auto comparar = [this](const Currency& Itens, double Documento, const QString& Texto) {
        // Both sides are brought to cents, so a trace such as 10.001 against 10.00 does not count
        // as a difference.
        const Currency documento = CentavosDoctoEx(Documento);
        const Currency itens = CentavosDoctoEx(Itens);
        if (documento != itens)
            Recusar(Texto.arg(ValorMensagemDoctoEx(itens), ValorMensagemDoctoEx(documento)), false);
    };
    if (tipo == QLatin1String("0") || tipo == QLatin1String("1")) {
        // Type "1" compares net of discounts: items of 100.00 with 5.00 of discount must match a
        // document of 95.00. Type "0" compares the gross sum.
        const Currency itens =
            tipo == QLatin1String("1") ? FTValorItem - FTValorDesconto : FTValorItem;
        comparar(itens, vlr_docto_ex,
                 QStringLiteral("O Valor Total dos Itens (%1) difere do Total do Documento (%2)!"));
    } else {
        comparar(FTValorItem, vlr_servico,
                 QStringLiteral("O Valor Total dos Itens (%1) difere do Total do Serviço (%2)!"));
    }
    if (tipo == QLatin1String("0") || tipo == QLatin1String("2") || tipo == QLatin1String("3") ||
        tipo == QLatin1String("4") || tipo == QLatin1String("5")) {
        comparar(FTValorPisItem, vlr_pis,
                 QStringLiteral("A Soma dos Valores de PIS dos Itens (%1) difere do Valor do PIS "
                                "do Documento (%2)!"));
        comparar(FTValorCofinsItem, vlr_cofins,
                 QStringLiteral("A Soma dos Valores de COFINS dos Itens (%1) difere do Valor do "
                                "COFINS do Documento (%2)!"));
    }
}

void TDoctoEx::ValidarExtemporaneo() {
    flg_docto_extemporaneo = DoctoFiscalSQL::IndicadorExtemporaneo(flg_docto_extemporaneo);
    if (flg_docto_extemporaneo != QLatin1String("S"))
        return;
    if (dta_docto_extemporaneo.Vazia())
        Recusar(QStringLiteral("A \"Data Extemporânea\" deve ser informada!"), false);
    const QDate d = dta_docto_ex.ToQDate();
    // The limit is the first day of the document's month, not the document date. For a document of
    // 15 March 2024, 29 February passes and 1 March is refused.
    const TDateTime inicioMes = TDateTime::FromQDate(QDate(d.year(), d.month(), 1));
    if (!(dta_docto_extemporaneo < inicioMes))
        Recusar(QStringLiteral("\"Data Extemporânea\" deve ser menor que a \"Data do Docto\"!"),
                false);
}

void TDoctoEx::TotalizarItensServicos() {
    // All the totals are cleared, including those that no column below feeds, such as FTValorIPI
    // and FTValorISSItem; these stay at zero.
    for (Currency* t :
         {&FTValorItem, &FTValorDesconto, &FTValorPisItem, &FTValorCofinsItem, &FTValorICMS,
          &FTValorICMSST, &FTValorBCIcms, &FTValorBCIcmsST, &FTValorBCPisItem, &FTValorBCCofinsItem,
          &FTValorISSItem, &FTValorIPI, &FTValorCofinsST, &FTValorPisST})
        *t = Currency();
    TClientDataSet* ds = FListaITEM->DataSetControle();
    const std::pair<const char*, Currency*> somas[] = {{"VLR_ITEM", &FTValorItem},
                                                       {"VLR_DESCONTO", &FTValorDesconto},
                                                       {"VLR_PIS", &FTValorPisItem},
                                                       {"VLR_COFINS", &FTValorCofinsItem},
                                                       {"VLR_BASE_CALC_ICMS", &FTValorBCIcms},
                                                       {"VLR_ICMS", &FTValorICMS},
                                                       {"VLR_BASE_CALC_ICMS_ST", &FTValorBCIcmsST},
                                                       {"VLR_ICMS_ST", &FTValorICMSST}};
    std::vector<std::pair<TField*, Currency*>> parcelas;
    // The fields are looked up once, before the loop, instead of by name on each row.
    for (const auto& [coluna, total] : somas)
        parcelas.emplace_back(ds->FieldByName(QLatin1String(coluna)), total);
    TField* status = ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"));
    // The loop moves the dataset's cursor, so the current row is remembered and restored; the
    // controls are paused so that the screen does not follow the walk.
    const int linha = ds->RecNo();
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Rows marked "E" are still in the dataset but must not count in the totals.
        if (status->AsString() == QLatin1String("E"))
            continue;
        for (const auto& [campo, total] : parcelas)
            *total += campo->AsCurrency();
    }
    if (linha > 0)
        ds->SetRecNo(linha);
    ds->EnableControls();
    // Rounding comes after the sum, not per item: 0.004 twice gives 0.008 and so 0.01, where
    // rounding each item would give 0.00.
    for (const auto& [coluna, total] : somas) {
        (void)coluna;
        *total = CentavosDoctoEx(*total);
    }

    const bool proprio = cod_fsistema == kSistemaProprio;
    if (proprio || FbEscritaAtiva) {
        vlr_servico = FTValorItem.ToDouble();
        vlr_desconto_ex = FTValorDesconto.ToDouble();
    }
    // Each book's columns follow that book: a closed fiscal book keeps its ICMS values.
    if (proprio || FbEscreveContrib) {
        vlr_pis = FTValorPisItem.ToDouble();
        vlr_cofins = FTValorCofinsItem.ToDouble();
    }
    if (proprio || FbEscreveFiscal) {
        vlr_base_calc_icms = FTValorBCIcms.ToDouble();
        vlr_icms = FTValorICMS.ToDouble();
        vlr_base_calc_icms_st = FTValorBCIcmsST.ToDouble();
        vlr_icms_st = FTValorICMSST.ToDouble();
    }
}
