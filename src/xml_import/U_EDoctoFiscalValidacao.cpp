// The checks, totals and log questions of a staged document.

#include <QCoreApplication>
#include <vector>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscalSQL.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalLog.h"
#include "U_Field.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_TiposFiscais.h"
#include "U_VorstalException.h"

namespace {

// A document whose cod_fsistema equals this value has its header totals overwritten by the item
// sums, whatever the period flags say.
const QString kSistemaPrograma = QStringLiteral("LEDRAVON01");

QString ValorEMensagem(const Currency& Valor) {
    return FormatCurr(QStringLiteral("#,##0.00"), Valor);
}

QString ValorEMensagem(double Valor) {
    return ValorEMensagem(Currency::FromDouble(Valor));
}

// A header amount with two decimals, as the system rounds.
Currency CentavosE(double Valor) {
    // Brings a header amount to the same two decimals as the item totals, so that the two can be
    // compared exactly: 10.126 becomes 10.13.
    return Currency::FromDouble(FuncoesBasicas::Arredondar(Valor, 2));
}

// One column of the item rows summed into one total.
struct TSomaEItem {
    // Column name in the item dataset, or the key by which the summary is asked for the sum.
    const char* Coluna;
    // Points to the caller's variable. Sums are added to what it already holds, so the caller has
    // to zero it first.
    Currency* Total;
};

// Sums the columns over the rows not marked deleted, each total then rounded to two decimals;
// the cursor returns to the row it was on. With a summary the sums come from it and the list
// is left alone.
void SomarEItens(TListaFilhos* Lista, const TSomasResumo* Resumo,
                 const std::vector<TSomaEItem>& Somas) {
    if (Resumo != nullptr) {
        // Adding and rounding are separate loops here as below, so both sources give totals of the
        // same form.
        for (const TSomaEItem& s : Somas)
            *s.Total += Resumo->Valor(s.Coluna);
        for (const TSomaEItem& s : Somas)
            *s.Total = CentavosE(s.Total->ToDouble());
        return;
    }
    TClientDataSet* ds = Lista->DataSetControle();
    // The fields are looked up once before the scan, which saves a search by name for each row and
    // column.
    std::vector<std::pair<TField*, Currency*>> campos;
    for (const TSomaEItem& s : Somas)
        campos.emplace_back(ds->FieldByName(QLatin1String(s.Coluna)), s.Total);
    const TField* status = ds->FieldByName(QStringLiteral("FLG_STATUS_MANUTENCAO"));
    // Remembered because the scan moves the cursor of the list's own dataset, which other code may
    // be using.
    const int linha = ds->RecNo();
    // Keeps attached controls from following the cursor through the rows.
    ds->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // Rows marked "E" are to be deleted and count for nothing: 10.00, 5.00 marked "E" and 2.50
        // add up to 12.50.
        if (status->AsString() == QLatin1String("E"))
            continue;
        for (auto& [campo, total] : campos)
            *total += campo->AsCurrency();
    }
    // An empty list has no row to return to.
    if (linha > 0)
        ds->SetRecNo(linha);
    ds->EnableControls();
    // Rounded once, after the sum, not row by row. Three rows of 0.333 add up to 0.999 and give
    // 1.00; rounding each row first would give 0.99.
    for (const TSomaEItem& s : Somas)
        *s.Total = CentavosE(s.Total->ToDouble());
}

// The header discount against the items' discounts: the items' values are already net of
// their own discounts, which in an authorised NF-e add up to the header's.
bool DescontoConfere(double DescontoCapa, const Currency& DescontoItens) {
    const Currency d = CentavosE(DescontoCapa) - DescontoItens;
    // Half a currency unit either way, with Escala as the raw value of 1.00, and the limits
    // themselves are excluded. A header discount of 10.00 agrees with item discounts of 9.51, but
    // not with 9.50.
    const Currency limite = Currency::FromRaw(Currency::Escala / 2);
    return -limite < d && d < limite;
}

}  // namespace

// Runs the header checks without letting a failure stop the save. The document is stored with
// integration status "1" and the message in its log.
void TEDoctoFiscal::EfetuarPreValidacao() {
    try {
        TClasseNegocioEscrita::EfetuarPreValidacao();
        if (FTipoOperacao != toExclusao) {
            // Starts the log afresh on each save, so messages of problems already solved do not
            // pile up. A pending reason, if there is one, stays behind any new message.
            des_log_msg = MotivoPendencia;
            flg_docto_extemporaneo = DoctoFiscalSQL::IndicadorExtemporaneo(flg_docto_extemporaneo);
        }
        // Also called for a deletion, where it stops after the period check.
        ValidarCabecalho();
    } catch (const std::exception& e) {
        // The same code that ValidaStatus returns for a document with log text.
        flg_status_integracao = QStringLiteral("1");
        des_log_msg = EDoctoFiscalLog::Combinar(des_log_msg, EDoctoFiscalLog::Mensagem(e));
    }
}

// Checks run in a fixed order and the first failure throws, so one save reports one header
// problem. The period comes first, then the mandatory fields, the NF-e key and last the totals,
// which rely on the fields before them.
void TEDoctoFiscal::ValidarCabecalho() {
    const TTipoDoctoFiscal tipo = TiposFiscais::StringToTipoDoctoFiscal(Fflg_docto_fiscal);
    // The date that decides the period is the issue date for tdfNFSaidaMerc and the entry or exit
    // date for other types.
    const TDateTime movimento = tipo == tdfNFSaidaMerc ? dta_docto_fiscal : dta_ent_sai_exec_serv;
    // An empty date falls back to the database server's day, so the period can still be checked;
    // the missing date itself is reported further down.
    const QDate data =
        movimento.Vazia() ? FConexaoServidor->PegarDataServidorBD() : movimento.ToQDate();
    // Must come before the flags are tested: they tell what the period of this date still allows,
    // and the totalling methods use them again.
    CarregaEscrita(cod_fcontribuinte, cod_festabelecimento, data);
    // Inserting and deleting need FbEscritaAtiva. Changing needs both FbEscreveFiscal and
    // FbEscreveContrib, so a period open for only one of them refuses the change.
    if (((FTipoOperacao == toInclusao || FTipoOperacao == toExclusao) && !FbEscritaAtiva) ||
        (FTipoOperacao == toAlteracao && !(FbEscreveFiscal && FbEscreveContrib)))
        throw EVorstalError(
            QStringLiteral("A data informada no documento pertence a um período "
                           "fechado - Operação não Autorizada!"));
    // A document on its way out need not be complete, so the remaining checks are skipped.
    if (FTipoOperacao == toExclusao)
        return;

    // Always throws, so a check that fails ends the method although no return follows it.
    const auto recusar = [](const char* Mensagem) {
        throw EVorstalError(QString::fromUtf8(Mensagem));
    };
    if (flg_pagto.isEmpty())
        recusar("O Indicador de tipo de pagamento é de preenchimento Obrigatório!!");
    if (Fflg_docto_fiscal.isEmpty())
        recusar("Tipo Documento Obrigatório!!");
    // Only types beginning with 2 or 3 need an item. Integration and log reprocessing are exempt
    // and may save the header without any.
    if (!FFlgIntegracao && !FflgReprocessamentoLog &&
        (Fflg_docto_fiscal.startsWith(QLatin1Char('2')) ||
         Fflg_docto_fiscal.startsWith(QLatin1Char('3'))) &&
        LinhasItens() == 0)
        recusar("É necessário incluir pelo menos um item de Nota Fiscal");
    if (cod_festabelecimento.isEmpty())
        recusar("Estabelecimento Obrigatório!!");
    if (cod_fparticipante.isEmpty())
        recusar("Participante Obrigatório!!");
    if (flg_emitente.isEmpty())
        recusar("Tipo Emitente Obrigatório!!");
    if (cod_fsituacao.isEmpty())
        recusar("Código de Situação Obrigatório!!");
    if (num_docto_fiscal == 0)
        recusar("Número de Documento é Obrigatório!!");
    if (dta_docto_fiscal.Vazia())
        recusar("Data do Documento Obrigatório!!");
    if (dta_ent_sai_exec_serv.Vazia())
        recusar("Data do Entrada/Saida Obrigatória!!");

    // The key is year and month of the issue date: a document of March 2024 gets 202403. It is set
    // only on insertion, so a later change of date leaves it alone. The date was checked above and
    // is not empty here.
    if (FTipoOperacao == toInclusao) {
        const QDate d = dta_docto_fiscal.ToQDate();
        chv_escrita = qint64(d.year()) * 100 + d.month();
    }

    // The type is compared as text, so "2", "3" and "6" come after "1" and need a key, while "0"
    // and "1" do not.
    if (cod_fmodelo == QLatin1String("55") && Fflg_docto_fiscal > QLatin1String("1")) {
        if (chv_nfe.isEmpty())
            recusar("Chave de Acesso da NFe é Obrigatória!!");
        // An NF-e key has 44 digits, the last being the modulo 11 check digit of the first 43. The
        // key is rebuilt from those 43 and compared as a whole, so one that is too short or too
        // long fails as well.
        const QString corpo = chv_nfe.left(43);
        if (chv_nfe != corpo + FuncoesBasicas::Modulo11(corpo))
            recusar("Chave de Acesso da NFe - Inválida!");
    }

    // Type "6" is totalled from the service list, types beginning with 2 or 3 from the goods list;
    // the totals of other types are not checked.
    if (Fflg_docto_fiscal == QLatin1String("6"))
        ValidarTotaisServicos();
    else if (Fflg_docto_fiscal.startsWith(QLatin1Char('2')) ||
             Fflg_docto_fiscal.startsWith(QLatin1Char('3')))
        ValidarTotaisMercadorias();
}

void TEDoctoFiscal::ValidarTotaisServicos() {
    // Has to run first: it fills the FTValor fields compared below and, depending on the period
    // flags, copies them to the header. A copied amount agrees with the items from then on, so a
    // difference can show only in amounts that the header keeps as its own.
    TotalizarServicos();
    if (!DescontoConfere(vlr_desconto, FTValorDesconto))
        throw EVorstalError(QStringLiteral("O Valor Total dos Servicos (%1) difere do Total de "
                                           "Serviços da Capa do CTe (%2)!")
                                .arg(ValorEMensagem(FTValorItem), ValorEMensagem(vlr_merc_serv)));
    const auto comparar = [](double Capa, const Currency& Itens, const char* Imposto) {
        // Exact to the cent, as both sides are already rounded. The first tax that differs throws
        // and the following ones are not compared.
        if (CentavosE(Capa) != Itens)
            throw EVorstalError(
                QStringLiteral("A Soma dos Valores de %1 dos Servicos (%2) difere "
                               "do Valor do %1 da da Capa do CTe (%3)!")
                    .arg(QLatin1String(Imposto), ValorEMensagem(Itens), ValorEMensagem(Capa)));
    };
    comparar(vlr_pis, FTValorPisItem, "PIS");
    comparar(vlr_cofins, FTValorCofinsItem, "COFINS");
    // TotalizarServicos sums no IPI column, so the items' side is zero and a header with IPI is
    // refused.
    comparar(vlr_ipi, FTValorIPI, "IPI");
    comparar(vlr_icms_st, FTValorIcmsST, "ICMS ST");
    // Checked last, so a missing freight indicator is reported only once the totals agree.
    if (flg_ind_fret.isEmpty())
        throw EVorstalAlert(QStringLiteral("O Indicador de \"Frete\" deve ser informado!"));
}

void TEDoctoFiscal::ValidarTotaisMercadorias() {
    // Recalculates the item sums and writes header fields as well, so the comparisons below see
    // the header as it stands afterwards. The header's discount is not among the fields it writes.
    TotalizarMercadorias();
    // A discount on the header alone (no item carries one) stands for the document's. Where the
    // items carry it, the items net of their discounts are compared with the header's goods net
    // of its discount, each to the cent as compared.
    if (FTValorDesconto != Currency() && !DescontoConfere(vlr_desconto, FTValorDesconto))
        throw EVorstalError(
            QStringLiteral("O Valor Total dos Itens (%1) difere do Total de "
                           "Mercadorias da Capa da NF (%2)!")
                .arg(ValorEMensagem(FTValorItem - FTValorDesconto),
                     ValorEMensagem(CentavosE(vlr_merc_serv) - CentavosE(vlr_desconto))));
    const auto comparar = [](double Capa, const Currency& Itens, const char* Imposto) {
        // Taxes have no tolerance, unlike the discount: 16.50 on the header against 16.49 from the
        // items is refused.
        if (CentavosE(Capa) != Itens)
            throw EVorstalError(QStringLiteral("A Soma dos Valores de %1 dos Itens (%2) difere do "
                                               "Valor do %1 da Capa da NF (%3)!")
                                    .arg(QLatin1String(Imposto), ValorEMensagem(Itens),
                                         ValorEMensagem(CentavosE(Capa))));
    };
    // PIS and COFINS can differ only where TotalizarMercadorias has left the header's own values,
    // that is with FbEscreveContrib off and another cod_fsistema. IPI and ICMS-ST depend on
    // FbEscritaAtiva in the same way.
    comparar(vlr_pis, FTValorPisItem, "PIS");
    comparar(vlr_cofins, FTValorCofinsItem, "COFINS");
    comparar(vlr_ipi, FTValorIPI, "IPI");
    comparar(vlr_icms_st, FTValorIcmsST, "ICMS ST");
}

// Sums the goods items into the FTValor fields, works out the document's total from them and
// passes the taxes on to the header as far as the period allows.
void TEDoctoFiscal::TotalizarMercadorias() {
    // Needed on each run, because SomarEItens adds to the old content and a second save would
    // otherwise double the totals.
    for (Currency* t : {&FTValorItem, &FTValorPisItem, &FTValorCofinsItem, &FTValorIPI,
                        &FTValorBCIcms, &FTValorIcms, &FTValorBCIcmsST, &FTValorIcmsST,
                        &FTValorDesconto, &FTValorFrete, &FTValorOutrasDesp})
        *t = Currency();
    // Kept in a local variable because resumo points to it and both sums below use that pointer.
    const TSomasResumo somas = FResumoListas ? FResumoListas->Itens() : TSomasResumo();
    // A null pointer makes SomarEItens read the item list; otherwise the ready summary is used and
    // the list is not touched.
    const TSomasResumo* resumo = FResumoListas ? &somas : nullptr;
    SomarEItens(FListaEDoctoFiscalItem, resumo,
                {{"VLR_ITEM", &FTValorItem},
                 {"VLR_PIS", &FTValorPisItem},
                 {"VLR_COFINS", &FTValorCofinsItem},
                 {"VLR_IPI", &FTValorIPI},
                 {"VLR_BASE_CALC_ICMS", &FTValorBCIcms},
                 {"VLR_ICMS", &FTValorIcms},
                 {"VLR_DESCONTO", &FTValorDesconto},
                 {"VLR_BASE_CALC_ICMS_ST", &FTValorBCIcmsST},
                 {"VLR_ICMS_ST", &FTValorIcmsST},
                 {"VLR_FRETE", &FTValorFrete},
                 {"VLR_OUTRAS_DESPESAS", &FTValorOutrasDesp}});
    // The items' value is the goods' gross value, their discount, freight and other expenses in
    // their own columns. The document's total counts them as the NF-e's vNF does, with the
    // header's insurance, the IPI, the ICMS-ST the supplier charged (the entry's own ST only where
    // the supplier's is not known) and its FCP-ST, less the relieved ICMS the NF-e took off; the
    // goods value is the products' value. The discount, freight, other expenses and abatement
    // are the items' where any item carries them, the header's own where none does, as the
    // booked document's total counts them.
    Currency stFornecedor;
    Currency fcpST;
    Currency abatimento;
    // These three sums serve only the document's total, so they stay local and are not kept in the
    // object.
    SomarEItens(FListaEDoctoFiscalItem, resumo,
                {{"VLR_ICMS_ST_DIF", &stFornecedor},
                 {"VLR_FCPST", &fcpST},
                 {"VLR_ABATIMENTO", &abatimento}});
    // Decides for one amount at a time. Item freight of 12.00 wins over 15.00 on the header; if
    // the items add up to zero, the header's 15.00 counts. The two are never added together, which
    // would count the same freight twice.
    const auto doItemOuCapa = [](const Currency& Itens, double Capa) {
        return Itens != Currency() ? Itens : CentavosE(Capa);
    };
    // The items' own ICMS-ST steps in only when the supplier's sum is zero; the total never
    // contains both.
    const Currency stDocumento = stFornecedor != Currency() ? stFornecedor : FTValorIcmsST;
    // Goods of 1000.00 with a discount of 50.00, freight of 20.00, IPI of 95.00 and ICMS-ST of
    // 30.00 give 1095.00. This total and the goods value are written whatever the period flags
    // say.
    vlr_docto_fiscal =
        (FTValorItem - doItemOuCapa(FTValorDesconto, vlr_desconto) -
         doItemOuCapa(abatimento, vlr_abatimento) + doItemOuCapa(FTValorFrete, vlr_frete) +
         doItemOuCapa(FTValorOutrasDesp, vlr_outras_despesas) + CentavosE(vlr_seguro) + FTValorIPI +
         stDocumento + fcpST)
            .ToDouble();
    vlr_merc_serv = FTValorItem.ToDouble();
    const bool programa = cod_fsistema == kSistemaPrograma;
    // Each group of taxes reaches the header only while its own flag allows it: ICMS-ST and IPI
    // here, ICMS with FbEscreveFiscal, PIS and COFINS with FbEscreveContrib. With a flag off the
    // header keeps its figures, and ValidarTotaisMercadorias compares those it checks with the
    // items.
    if (programa || FbEscritaAtiva) {
        vlr_base_calc_icms_st = FTValorBCIcmsST.ToDouble();
        vlr_icms_st = FTValorIcmsST.ToDouble();
        vlr_ipi = FTValorIPI.ToDouble();
    }
    if (programa || FbEscreveFiscal) {
        vlr_base_calc_icms = FTValorBCIcms.ToDouble();
        vlr_icms = FTValorIcms.ToDouble();
    }
    if (programa || FbEscreveContrib) {
        vlr_pis = FTValorPisItem.ToDouble();
        vlr_cofins = FTValorCofinsItem.ToDouble();
    }
}

// The counterpart of TotalizarMercadorias for the service list. It also sums the PIS and COFINS
// bases, but does not recalculate vlr_docto_fiscal.
void TEDoctoFiscal::TotalizarServicos() {
    for (Currency* t : {&FTValorItem, &FTValorBCPisItem, &FTValorBCCofinsItem, &FTValorPisItem,
                        &FTValorCofinsItem, &FTValorIPI, &FTValorBCIcms, &FTValorIcms,
                        &FTValorBCIcmsST, &FTValorIcmsST, &FTValorDesconto})
        *t = Currency();
    // As with goods, a ready summary replaces the scan of the list.
    const TSomasResumo somas = FResumoListas ? FResumoListas->Servicos() : TSomasResumo();
    SomarEItens(FListaEDoctoFiscalItemServico, FResumoListas ? &somas : nullptr,
                {{"VLR_ITEM", &FTValorItem},
                 {"VLR_BASE_CALC_PIS", &FTValorBCPisItem},
                 {"VLR_BASE_CALC_COFINS", &FTValorBCCofinsItem},
                 {"VLR_PIS", &FTValorPisItem},
                 {"VLR_COFINS", &FTValorCofinsItem},
                 {"VLR_DESCONTO", &FTValorDesconto},
                 {"VLR_BASE_CALC_ICMS", &FTValorBCIcms},
                 {"VLR_ICMS", &FTValorIcms},
                 {"VLR_BASE_CALC_ICMS_ST", &FTValorBCIcmsST},
                 {"VLR_ICMS_ST", &FTValorIcmsST}});
    const bool programa = cod_fsistema == kSistemaPrograma;
    // Here the goods value and the discount also wait for the flag, whereas for goods the value is
    // always written and the discount never is.
    if (programa || FbEscritaAtiva) {
        vlr_merc_serv = FTValorItem.ToDouble();
        vlr_desconto = FTValorDesconto.ToDouble();
    }
    // One flag covers PIS, COFINS, ICMS and ICMS-ST for services; goods divide these among three.
    if (programa || FbEscreveContrib) {
        vlr_base_calc_pis = FTValorBCPisItem.ToDouble();
        vlr_base_calc_cofins = FTValorBCCofinsItem.ToDouble();
        vlr_pis = FTValorPisItem.ToDouble();
        vlr_cofins = FTValorCofinsItem.ToDouble();
        vlr_base_calc_icms = FTValorBCIcms.ToDouble();
        vlr_icms = FTValorIcms.ToDouble();
        vlr_base_calc_icms_st = FTValorBCIcmsST.ToDouble();
        vlr_icms_st = FTValorIcmsST.ToDouble();
    }
}

// Copies the object's totals into the caller's dataset row, with a set of columns that depends on
// the document type. Types other than "0", "1", "2", "3" and "6" write nothing, and a null dataset
// is ignored.
void TEDoctoFiscal::AtualizaTotais(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return;
    const auto gravar = [DataSet](const char* Coluna, double Valor) {
        // A column that the dataset lacks is skipped, so datasets with fewer fields can be passed
        // as well.
        if (TField* f = DataSet->FindField(QLatin1String(Coluna)))
            f->SetAsCurrency(Currency::FromDouble(Valor));
    };
    if (Fflg_docto_fiscal == QLatin1String("0") || Fflg_docto_fiscal == QLatin1String("1")) {
        gravar("vlr_base_calc_pis", vlr_base_calc_pis);
        gravar("vlr_base_calc_cofins", vlr_base_calc_cofins);
        gravar("vlr_ipi", vlr_ipi);
        gravar("vlr_pis", vlr_pis);
        gravar("vlr_pis_st_ret", vlr_pis_st_ret);
        gravar("vlr_cofins_st_ret", vlr_cofins_st_ret);
        gravar("vlr_iss", vlr_iss);
    } else if (Fflg_docto_fiscal == QLatin1String("2") || Fflg_docto_fiscal == QLatin1String("3") ||
               Fflg_docto_fiscal == QLatin1String("6")) {
        gravar("vlr_merc_serv", vlr_merc_serv);
        gravar("vlr_base_calc_icms", vlr_base_calc_icms);
        gravar("vlr_icms", vlr_icms);
        gravar("vlr_base_calc_icms_st", vlr_base_calc_icms_st);
        gravar("vlr_icms_st", vlr_icms_st);
        gravar("vlr_ipi", vlr_ipi);
        gravar("vlr_pis", vlr_pis);
        gravar("vlr_cofins", vlr_cofins);
    }
}

bool TEDoctoFiscal::ListaTemLog(TListaFilhos* Lista) {
    TClientDataSet* ds = Lista->DataSetControle();
    // FindField returns null for a missing column, and a list without a log column simply has no
    // logs.
    const TField* log = ds->FindField(QStringLiteral("DES_LOG_MSG"));
    const TField* status = ds->FindField(QStringLiteral("FLG_STATUS_MANUTENCAO"));
    if (log == nullptr)
        return false;
    bool achou = false;
    // Stops at the first row that counts. The cursor is not put back, so callers must not rely on
    // its position afterwards.
    for (ds->First(); !ds->Eof() && !achou; ds->Next()) {
        // A row marked for deletion blocks nothing.
        achou = !log->AsString().isEmpty() &&
                (status == nullptr || status->AsString() != QLatin1String("E"));
        // Lets the interface react during a long scan, and is skipped when no application object
        // exists. Event handlers can run between two rows, so they must not move this dataset.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    return achou;
}

int TEDoctoFiscal::LinhasItens() const {
    // The summary takes precedence over the list, as it does when totalling.
    return FResumoListas ? FResumoListas->Linhas[TResumoListasEDocto::lsItens]
                         : FListaEDoctoFiscalItem->DataSetControle()->RecordCount();
}

bool TEDoctoFiscal::ExistemLogs() {
    // Translates the summary's list numbers into the object's own lists. The default branch serves
    // lsChavesCTe, the one remaining value that the shared check asks for.
    const auto lista = [this](TResumoListasEDocto::TLista Lista) {
        switch (Lista) {
            case TResumoListasEDocto::lsItens:
                return FListaEDoctoFiscalItem;
            case TResumoListasEDocto::lsItensServico:
                return FListaEDoctoFiscalItemServico;
            case TResumoListasEDocto::lsImportacoes:
                return FListaEDoctoImportacao;
            case TResumoListasEDocto::lsProcessos:
                return FListaEProcessoReferenciado;
            case TResumoListasEDocto::lsInformacoes:
                return FListaEInformacaoComplementar;
            case TResumoListasEDocto::lsAjustes:
                return FListaEAjustesICMS;
            default:
                return FListaCteNFe;
        }
    };
    // Lists are scanned on demand, so once a log is found the remaining ones are not read. Only
    // the row count of the complementary information is taken beforehand.
    return ExistemLogs([&](TResumoListasEDocto::TLista Lista) { return ListaTemLog(lista(Lista)); },
                       FListaEInformacaoComplementar->DataSetControle()->RecordCount() == 0);
}

// Answers the same question from ready counts and marks, without reading the lists. The rules stay
// in the shared overload, so both ways give the same answer for the same data.
bool TEDoctoFiscal::ExistemLogs(const TResumoListasEDocto& Resumo) {
    return ExistemLogs(
        [&](TResumoListasEDocto::TLista Lista) { return Resumo.ComLog[std::size_t(Lista)]; },
        Resumo.Linhas[TResumoListasEDocto::lsInformacoes] == 0);
}

bool TEDoctoFiscal::ExistemLogs(const std::function<bool(TResumoListasEDocto::TLista)>& TemLog,
                                bool SemInformacoes) {
    using R = TResumoListasEDocto;
    // A header log with "Existem ocorrencias" in it does not count as a problem of its own, so the
    // lists decide whether there still is one.
    bool existe =
        !des_log_msg.isEmpty() && !des_log_msg.contains(QLatin1String("Existem ocorrencias"));
    // Service documents skip the goods items, the complementary information and the imports.
    if (Fflg_docto_fiscal != QLatin1String("6")) {
        if (!existe)
            existe = TemLog(R::lsItens);
        // Tested even when a log was already found, because it also sets the message. The new text
        // replaces the header's log instead of being put in front of it.
        if (SemInformacoes && InfComplementar == QLatin1String("S")) {
            existe = true;
            des_log_msg = QStringLiteral("Informações Complementares precisam ser vinculadas!");
        }
        if (!existe)
            existe = TemLog(R::lsInformacoes);
        if (!existe)
            existe = TemLog(R::lsImportacoes);
    }
    // These four lists are checked for all document types, service documents included, and the
    // first hit saves the remaining scans.
    for (R::TLista l : {R::lsItensServico, R::lsProcessos, R::lsAjustes, R::lsChavesCTe})
        if (!existe)
            existe = TemLog(l);
    return existe;
}

// Reads the status from the stored rows, not from the lists in memory, so unsaved changes do not
// count. The result is "1" when the combined log has text and "2" otherwise.
QString TEDoctoFiscal::ValidaStatus() {
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    // Leaves %1 in the text for the table name, which arg() fills in at each use. It fits tables
    // that share the document's key column names; tab_edocto_ex_cte_nfe names some of them
    // differently, so its join is written out below.
    const auto juncao = [](const char* Alias) {
        const QString a = QLatin1String(Alias);
        return QStringLiteral(" left join ") + QStringLiteral("%1 ") + a + QStringLiteral(" on (") +
               a + QStringLiteral(".cod_fcontribuinte = edf.cod_fcontribuinte and ") + a +
               QStringLiteral(".cod_festabelecimento = edf.cod_festabelecimento and ") + a +
               QStringLiteral(".cod_fsistema = edf.cod_fsistema and ") + a +
               QStringLiteral(".cod_fparticipante = edf.cod_fparticipante and ") + a +
               QStringLiteral(".flg_docto_fiscal = edf.flg_docto_fiscal and ") + a +
               QStringLiteral(".chv_escrita = edf.chv_escrita and ") + a +
               QStringLiteral(".cod_edocto_fiscal = edf.cod_edocto_fiscal)");
    };
    // The joins can give several rows for one document. GROUP BY folds them into one, and MAX
    // prefers any text to an empty one, so a single row with a log is enough.
    const QString sql =
        QStringLiteral(
            "select edf.cod_fcontribuinte, edf.cod_festabelecimento, edf.cod_fsistema, "
            "edf.cod_fparticipante, edf.flg_docto_fiscal, edf.chv_escrita, "
            "edf.cod_edocto_fiscal, MAX(concat(edf.des_log_msg, edd.des_log_msg, "
            "fai.des_log_msg, efi.des_log_msg, fic.des_log_msg, fpr.des_log_msg, "
            "cte.des_log_msg)) AS des_log_msg from tab_edocto_fiscal edf") +
        juncao("edd").arg(QStringLiteral("tab_edocto_fiscal_item")) +
        juncao("fai").arg(QStringLiteral("tab_edocto_fiscal_aj_icms")) +
        juncao("efi").arg(QStringLiteral("tab_edocto_fiscal_imp")) +
        juncao("fic").arg(QStringLiteral("tab_edocto_fiscal_inf_compl")) +
        juncao("fpr").arg(QStringLiteral("tab_edocto_fiscal_proc_ref")) +
        QStringLiteral(
            " left join tab_edocto_ex_cte_nfe cte on (cte.cod_fcontribuinte = "
            "edf.cod_fcontribuinte and cte.cod_festabelecimento = edf.cod_festabelecimento and "
            "cte.cod_fparticipante = edf.cod_fparticipante and cte.flg_docto_ex = "
            "edf.flg_docto_fiscal and cte.chv_escrita = edf.chv_escrita and cte.num_docto_ex = "
            "edf.num_docto_fiscal and cte.cod_edocto_cte = edf.cod_edocto_fiscal) "
            "where edf.cod_fcontribuinte = ") +
        t(cod_fcontribuinte) + QStringLiteral(" and edf.cod_festabelecimento = ") +
        t(cod_festabelecimento) + QStringLiteral(" and edf.cod_fsistema = ") + t(cod_fsistema) +
        QStringLiteral(" and edf.cod_fparticipante = ") + t(cod_fparticipante) +
        QStringLiteral(" and edf.flg_docto_fiscal = ") + t(Fflg_docto_fiscal) +
        QStringLiteral(" and edf.chv_escrita = ") + QString::number(chv_escrita) +
        QStringLiteral(" and edf.cod_edocto_fiscal = ") + QString::number(cod_edocto_fiscal) +
        QStringLiteral(
            " group by edf.cod_fcontribuinte, edf.cod_festabelecimento, "
            "edf.cod_fsistema, edf.cod_fparticipante, edf.flg_docto_fiscal, "
            "edf.chv_escrita, edf.cod_edocto_fiscal");
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sql, ds);
    // A document that is not found, or a query that did not open, counts as having no log.
    if (!ds.Active() || ds.IsEmpty())
        return QStringLiteral("2");
    ds.First();
    return ds.FieldByName(QStringLiteral("des_log_msg"))->AsString().isEmpty()
               ? QStringLiteral("2")
               : QStringLiteral("1");
}

// Tells whether the product still has no adjustment with the taxpayer's configured code: true when
// no such row is in the list, false at the first match.
bool TEDoctoFiscal::VerificaAjusteDiferencialItem(const QString& Produto) {
    TClientDataSet cfg;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select cod_ajuste_icms from tab_fcontribuinte where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(cod_fcontribuinte),
        cfg);
    // The comma moves to the first row before the field is read. Without a configuration row the
    // code is empty, and then only list rows with an empty code can match.
    const QString ajuste =
        cfg.Active() && !cfg.IsEmpty() ? (cfg.First(), cfg.Fields(0)->AsString()) : QString();
    TClientDataSet* ds = FListaEAjustesICMS->DataSetControle();
    const TField* produto = ds->FindField(QStringLiteral("COD_FPRODUTO"));
    const TField* codigo = ds->FindField(QStringLiteral("COD_AJUSTE_ICMS"));
    // Without both columns no row can match, so the answer is the same as for an empty list.
    if (produto == nullptr || codigo == nullptr)
        return true;
    // The scan moves the list's cursor and leaves it on the matching row, or at the end when there
    // is none.
    for (ds->First(); !ds->Eof(); ds->Next())
        if (produto->AsString() == Produto && codigo->AsString() == ajuste)
            return false;
    return true;
}
