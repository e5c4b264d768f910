#pragma once

// The paths that store a goods document, each fed with the same table of cases of discount,
// freight, insurance, other expenses, ST, FCP-ST and IPI: NF-e issued or received through the
// XML import, received NF-e integrated from the staging list, documents keyed in the window,
// and the EFD ICMS/IPI and ERP files of March 2024 (which have no FCP-ST: the cases without
// it).

#include <QFile>

#include "CaminhosTeste.h"
#include "ProgramaBanco.h"
#include "TesteArquivoEfd.h"
#include "TesteArquivoErp.h"
#include "TesteEntradaXml.h"
#include "U_CatalogoIntegracaoFiscal.h"
#include "U_DM_Dados.h"
#include "U_DoctoFiscal.h"
#include "U_DocumentosFiscais.h"
#include "U_ErroServidor.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_ImportaExportaFiscal.h"
#include "U_ImportarDadosSPEDIcms.h"
#include "U_IntegracaoStaging.h"

namespace TesteValoresPorOrigem {

using namespace TesteEntradaXml;
using TesteArquivoErp::LinhaErp;

// One item's amounts.
struct TValoresItem {
    const char* Caso;
    double vProd, vDesc, vFrete, vSeg, vOutro, vST, vFCPST, vIPI;

    // The document's value by the guide's rule.
    double Documento() const {
        return vProd - vDesc + vFrete + vSeg + vOutro + vST + vFCPST + vIPI;
    }
};

inline const TValoresItem kCasos[] = {
    // vProd, vDesc, vFrete, vSeg, vOutro, vST, vFCPST, vIPI
    {"sem acessorios", 100, 0, 0, 0, 0, 0, 0, 0},
    {"desconto", 500, 10, 0, 0, 0, 0, 0, 0},
    {"frete e desconto", 500, 10, 5, 0, 0, 0, 0, 0},
    {"seguro", 200, 0, 0, 3, 0, 0, 0, 0},
    {"outras despesas", 200, 0, 0, 0, 7, 0, 0, 0},
    {"ST e FCP-ST", 300, 0, 0, 0, 0, 12.5, 1.5, 0},
    {"IPI", 300, 0, 0, 0, 0, 0, 0, 30},
    {"todos", 480, 2, 9.9, 1.1, 4, 20, 2, 48},
};

inline QString Dec(double v) {
    return QString::number(v, 'f', 2);
}

// An NF-e of one item of `v` issued on `emissao`, CST 10 with ST and FCP-ST, IPI when it has
// it, its totals by the NF-e's own rule: issued by E to a customer, or by the supplier S to E
// with S's product code.
inline QString TextoComValores(int nNF, const TValoresItem& v, const QDate& emissao,
                               bool recebida) {
    TItemXml item;
    item.cProd = recebida ? QStringLiteral("ABC") : QStringLiteral("VP-1");
    item.vProd = Dec(v.vProd);
    item.ICMS = QStringLiteral(
                    "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>%1</vBC><pICMS>18.00"
                    "</pICMS><vICMS>%2</vICMS><modBCST>4</modBCST><vBCST>%1</vBCST><pICMSST>"
                    "18.00</pICMSST><vICMSST>%3</vICMSST><vBCFCPST>%1</vBCFCPST><pFCPST>2.00"
                    "</pFCPST><vFCPST>%4</vFCPST></ICMS10>")
                    .arg(Dec(v.vProd), Dec(v.vProd * 0.18), Dec(v.vST), Dec(v.vFCPST));
    TNFeXml n;
    n.nNF = nNF;
    n.Emissao = emissao;
    n.Emitente = recebida ? kFornecedorEnt : kEstabImp;
    n.Destinatario = recebida ? kEstabImp : QStringLiteral("11444777000161");
    n.Itens = {item};
    QString texto = TextoNFe(n);
    QString acessorios;
    const auto acessorio = [&acessorios](const char* tag, double valor) {
        if (valor != 0)
            acessorios += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), Dec(valor));
    };
    acessorio("vFrete", v.vFrete);
    acessorio("vSeg", v.vSeg);
    acessorio("vDesc", v.vDesc);
    acessorio("vOutro", v.vOutro);
    texto.replace(QStringLiteral("</vUnTrib><indTot>"),
                  QStringLiteral("</vUnTrib>") + acessorios + QStringLiteral("<indTot>"));
    if (v.vIPI != 0)
        texto.replace(QStringLiteral("</ICMS><PIS>"),
                      QStringLiteral("</ICMS><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%1"
                                     "</vBC><pIPI>10.00</pIPI><vIPI>%2</vIPI></IPITrib></IPI>"
                                     "<PIS>")
                          .arg(Dec(v.vProd), Dec(v.vIPI)));
    const qsizetype ini = texto.indexOf(QStringLiteral("<ICMSTot>"));
    const qsizetype fim = texto.indexOf(QStringLiteral("</ICMSTot>")) + 10;
    texto.replace(
        ini, fim - ini,
        QStringLiteral("<ICMSTot><vBC>%1</vBC><vICMS>%2</vICMS><vICMSDeson>0.00</vICMSDeson>"
                       "<vFCP>0.00</vFCP><vBCST>%1</vBCST><vST>%3</vST><vFCPST>%4</vFCPST>"
                       "<vFCPSTRet>0.00</vFCPSTRet><vProd>%1</vProd><vFrete>%5</vFrete><vSeg>%6"
                       "</vSeg><vDesc>%7</vDesc><vII>0.00</vII><vIPI>%8</vIPI><vIPIDevol>0.00"
                       "</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>%9</vOutro>"
                       "<vNF>%10</vNF></ICMSTot>")
            .arg(Dec(v.vProd), Dec(v.vProd * 0.18), Dec(v.vST), Dec(v.vFCPST), Dec(v.vFrete),
                 Dec(v.vSeg), Dec(v.vDesc), Dec(v.vIPI), Dec(v.vOutro))
            .arg(Dec(v.Documento())));
    return texto;
}

// The cases the EFD ICMS/IPI and ERP files can carry.
inline QList<TValoresItem> CasosSemFcpSt() {
    QList<TValoresItem> casos;
    for (const TValoresItem& v : kCasos)
        if (v.vFCPST == 0)
            casos << v;
    return casos;
}

class ValoresPorOrigem : public EntradaXml {
  protected:
    // A line of the ERP file of the taxpayer.
    static QString RegistroErp(const QString& Registro, QMap<QString, QString> Valores) {
        Valores.insert(QStringLiteral("COD_FCONTRIBUINTE"), kContribImp);
        return LinhaErp(Registro, Valores);
    }

    // Imports each case as the NF-e of number 1, 2, ... issued today; with `escrituradas`, each
    // is booked.
    void ImportarCasos(bool recebida, bool escrituradas = true) {
        int nNF = 0;
        for (const TValoresItem& v : kCasos) {
            ++nNF;
            importador_->ImportarXml(GravarXml(QStringLiteral("nfe%1.xml").arg(nNF),
                                               TextoComValores(nNF, v, hoje_, recebida)));
        }
        if (!escrituradas)
            return;
        ASSERT_EQ(
            Contar(QStringLiteral("tab_fdocto_fiscal"), QStringLiteral("chv_nfe is not null")), nNF)
            << Coluna(QStringLiteral("select des_log_msg from tab_edocto_fiscal_item"))
                   .join('\n')
                   .toStdString();
        // Which documents count in the period is another matter than their values.
        Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    }

    // The received NF-e left staged by ImportarCasos(true, false) (or the Documentos staged
    // otherwise): their items given their entry taxation (CST 010, CFOP 1403, the ICMS on the
    // goods less the discount) as the review does, and integrated from the staging list.
    void IntegrarBandeja(int Documentos = int(std::size(kCasos))) {
        ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), Documentos);
        Executar(QStringLiteral(
            "update tab_edocto_fiscal_item set cod_fcfop = 1403, cod_fcst_icms = '010', "
            "vlr_base_calc_icms = vlr_item - coalesce(vlr_desconto, 0), alq_icms = 18, "
            "vlr_icms = round((vlr_item - coalesce(vlr_desconto, 0)) * 0.18, 2), "
            "cod_fnatureza_operacao = 'COMPRA', cod_fcst_ipi = '49', cod_fcst_pis = 50, "
            "cod_fcst_cofins = 50, des_log_msg = null;"
            "update tab_edocto_fiscal set flg_status_integracao = '2', des_log_msg = null"));
        TProgramaBanco programa;
        ASSERT_TRUE(programa.AbrirDataModule());
        programa.Logar(kLicencaImp, kContribImp, QStringLiteral("TESTE"));
        ASSERT_TRUE(IntegrarDaBandeja(DM_Dados->ConexaoServidor()));
        ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")), Documentos);
        Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    }

    // Keyed in the document window (a printed invoice, model 01, number 1, 2, ...): the
    // business class totals the header from its items, the insurance typed on the header. The
    // ICMS base is the goods' value, with BaseLiquida net of the discount.
    void DigitarNaJanela(bool BaseLiquida = false) {
        int nNF = 0;
        for (const TValoresItem& v : kCasos) {
            auto d = DocumentoDaJanela(c_.get(), ++nNF, hoje_, hoje_);
            d->chv_escrita = hoje_.year() * 100 + hoje_.month();
            d->flg_docto_extemporaneo = QStringLiteral("N");
            d->vlr_seguro = v.vSeg;
            TListaFilhos* itens = d->ListaDoctoFiscalItem();
            itens->IncluirFilho();
            TClientDataSet* ds = itens->DataSetControle();
            const QList<std::pair<const char*, QVariant>> colunas = {
                {"COD_FDOCTO_FISCAL_ITEM", 1},
                {"COD_FPRODUTO", kProdutoEnt},
                {"COD_FTIPO_ATIV_ITEM", 0},
                {"QTD_ITEM", 1.0},
                {"UND_ITEM", QStringLiteral("UN")},
                {"VLR_ITEM", v.vProd},
                {"VLR_DESCONTO", v.vDesc},
                {"VLR_FRETE", v.vFrete},
                {"VLR_OUTRAS_DESPESAS", v.vOutro},
                {"VLR_ICMS_ST", v.vST},
                {"VLR_FCPST", v.vFCPST},
                {"VLR_IPI", v.vIPI},
                // An item keyed with IPI states its IPI situation (entry with credit).
                {"COD_FCST_IPI", v.vIPI != 0 ? QVariant(QStringLiteral("00")) : QVariant()},
                {"VLR_BASE_CALC_ICMS", BaseLiquida ? v.vProd - v.vDesc : v.vProd},
                {"ALQ_ICMS", 18.0},
                {"VLR_ICMS", (BaseLiquida ? v.vProd - v.vDesc : v.vProd) * 0.18},
                {"COD_FCST_ICMS", QStringLiteral("010")},
                {"COD_FCFOP", 1403},
                {"COD_FCST_PIS", 50},
                {"COD_FCST_COFINS", 50},
                {"COD_FNCM", QStringLiteral("73181500")},
                {"COD_FTIPI", 0},
                {"COD_FPLANO_CONTAS", 0}};
            for (const auto& [campo, valor] : colunas)
                ds->FieldByName(QLatin1String(campo))->SetValue(valor);
            ds->Post();
            d->TotalizarMercadorias();
            try {
                d->Incluir();
            } catch (const EVorstalException& e) {
                FAIL() << v.Caso << ": " << e.Message.toStdString();
            }
        }
    }

    // The EFD ICMS/IPI file of March 2024 (entries issued by a supplier, the only invoices the
    // import takes): its documents of number 1, 2, ..., one for each case of CasosSemFcpSt().
    void ImportarArquivoEfd() {
        QStringList linhas = {
            QStringLiteral("|0000|017|0|01032024|31032024|EMPRESA TESTE|%1||SP||3550308|||A|1|")
                .arg(kEstabImp),
            QStringLiteral("|0001|0|"),
            QStringLiteral("|0150|F01|FORNECEDOR LTDA|1058|44556677000186|||3550308||RUA A|10||"
                           "CENTRO|"),
            QStringLiteral("|0190|UN|UNIDADE|"),
            QStringLiteral("|0200|P1|PARAFUSO|||UN|00|01012100||01||18,00|"),
            QStringLiteral("|0990|6|"),
            QStringLiteral("|C001|0|"),
        };
        const auto v2 = [](double v) { return Dec(v).replace(QLatin1Char('.'), QLatin1Char(',')); };
        const QList<TValoresItem> casos = CasosSemFcpSt();
        int nNF = 0;
        const int antes = Contar(QStringLiteral("tab_fdocto_fiscal"));
        for (const TValoresItem& v : casos) {
            ++nNF;
            const QString corpo = QStringLiteral("352403") +
                                  QString::number(nNF).rightJustified(37, QLatin1Char('0'));
            linhas << QStringLiteral(
                          "|C100|0|1|F01|55|00|1|%1|%2|10032024|12032024|%3|0|%4|0|%5|1|%6|"
                          "%7|%8|0|0|%9|%10|%11|0|0|0|0|")
                          .arg(QString::number(nNF), corpo + TDocumentosFiscais::Modulo11(corpo),
                               v2(v.Documento()), v2(v.vDesc), v2(v.vProd), v2(v.vFrete),
                               v2(v.vSeg), v2(v.vOutro), v2(v.vST == 0 ? 0 : v.vProd))
                          .arg(v2(v.vST), v2(v.vIPI));
            linhas << QStringLiteral(
                          "|C170|1|P1||1|UN|%1|%2|0|010|2403||0|0|0|%3|18,00|%4|0|50||%5|"
                          "10,00|%6|50|0|0|||0|50|0|0|||0|||")
                          .arg(v2(v.vProd), v2(v.vDesc), v2(v.vST == 0 ? 0 : v.vProd), v2(v.vST),
                               v2(v.vIPI == 0 ? 0 : v.vProd), v2(v.vIPI));
        }
        linhas << QStringLiteral("|C990|%1|").arg(2 * nNF + 2)
               << QStringLiteral("|9999|%1|").arg(0);
        ASSERT_NO_FATAL_FAILURE(TesteArquivoEfd::ImportarEfdIcms(
            c_.get(), Pasta() + QStringLiteral("efd.txt"), kLicencaImp, kContribImp, linhas));
        ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")) - antes, nNF);
    }

    // The ERP integration file of March 2024: the header and its item with their own amounts,
    // numbered as ImportarArquivoEfd's.
    // The lines Mais (of RegistroErp) go into the same file. The ICMS base is the goods' value,
    // with BaseLiquida net of the discount.
    void ImportarArquivoErp(const QStringList& Mais = {}, bool BaseLiquida = false) {
        using V = QMap<QString, QString>;
        const QString t = kContribImp;
        const auto reg = &RegistroErp;
        const auto v2 = [](double v) { return Dec(v).replace(QLatin1Char('.'), QLatin1Char(',')); };
        QStringList linhas = {
            QStringLiteral("ZQ00|%1|01032024|31032024|TARQUELO01").arg(t),
            reg(QStringLiteral("ZQ01"), {{"COD_FUNIDADE", "UN"}, {"DES_UNIDADE", "Unidade"}}),
            reg(QStringLiteral("ZQ03"), {{"COD_FPARTICIPANTE", "51987654000191"},
                                         {"NOM_PARTICIPANTE", "Fornecedor"},
                                         {"COD_FPAIS", "1058"},
                                         {"COD_FMUNICIPIO", "3550308"}}),
            reg(QStringLiteral("ZQ04"), {{"COD_FTIPO_ATIV_ITEM", "0"},
                                         {"COD_FPRODUTO", "PRD1"},
                                         {"DES_PRODUTO", "Parafuso"},
                                         {"COD_FNCM", "73181500"},
                                         {"UND_PRODUTO", "UN"}}),
        };
        const QList<TValoresItem> casos = CasosSemFcpSt();
        int nNF = 0;
        const int antes = Contar(QStringLiteral("tab_fdocto_fiscal"));
        for (const TValoresItem& v : casos) {
            ++nNF;
            const V chave = {{"COD_FESTABELECIMENTO", kEstabImp},
                             {"COD_FDOCTO_FISCAL", QString::number(nNF)},
                             {"FLG_DOCTO_FISCAL", "2"},
                             {"COD_FPARTICIPANTE", "51987654000191"},
                             {"CHV_ESCRITA", "202403"}};
            V doc = chave;
            doc.insert({{"FLG_EMITENTE", "1"},
                        {"COD_FMODELO", "01"},
                        {"COD_FSITUACAO", "00"},
                        {"NUM_SERIE", "1"},
                        {"NUM_DOCTO_FISCAL", QString::number(nNF)},
                        {"DTA_DOCTO_FISCAL", "10032024"},
                        {"DTA_ENT_SAI_EXEC_SERV", "12032024"},
                        {"VLR_DOCTO_FISCAL", v2(v.Documento())},
                        {"FLG_PAGTO", "0"},
                        {"VLR_DESCONTO", v2(v.vDesc)},
                        {"VLR_MERC_SERV", v2(v.vProd)},
                        {"FLG_FRETE", "1"},
                        {"VLR_FRETE", v2(v.vFrete)},
                        {"VLR_SEGURO", v2(v.vSeg)},
                        {"VLR_OUTRAS_DESPESAS", v2(v.vOutro)},
                        {"VLR_ICMS_ST", v2(v.vST)},
                        {"VLR_IPI", v2(v.vIPI)},
                        {"FLG_DOCTO_EXTEMPORANEO", "N"}});
            V item = chave;
            item.insert({{"COD_FDOCTO_FISCAL_ITEM", "1"},
                         {"COD_FPRODUTO", "PRD1"},
                         {"QTD_ITEM", "1,00"},
                         {"UND_ITEM", "UN"},
                         {"VLR_ITEM", v2(v.vProd)},
                         {"VLR_DESCONTO", v2(v.vDesc)},
                         {"COD_FCST_ICMS", "010"},
                         {"COD_FCFOP", "1403"},
                         {"VLR_BASE_CALC_ICMS", v2(BaseLiquida ? v.vProd - v.vDesc : v.vProd)},
                         {"ALQ_ICMS", "18,00"},
                         {"VLR_ICMS", v2((BaseLiquida ? v.vProd - v.vDesc : v.vProd) * 0.18)},
                         {"VLR_ICMS_ST", v2(v.vST)},
                         {"VLR_IPI", v2(v.vIPI)},
                         {"COD_FCST_PIS", "50"},
                         {"COD_FCST_COFINS", "50"},
                         {"COD_FTIPO_ATIV_ITEM", "0"},
                         {"COD_FNCM", "73181500"},
                         {"VLR_FRETE", v2(v.vFrete)},
                         {"VLR_OUTRAS_DESPESAS", v2(v.vOutro)}});
            linhas << reg(QStringLiteral("ZQ05"), doc) << reg(QStringLiteral("ZQ06"), item);
        }
        linhas << Mais;
        TesteArquivoErp::ImportarErp(c_.get(), Pasta(), kLicencaImp, kContribImp, linhas,
                                     QDate(2024, 3, 31));
        if (HasFatalFailure())
            return;
        int documentos = nNF;
        for (const QString& l : Mais)
            documentos += l.startsWith(QLatin1String("ZQ05|")) ? 1 : 0;
        ASSERT_EQ(Contar(QStringLiteral("tab_fdocto_fiscal")) - antes, documentos);
    }
};

}  // namespace TesteValoresPorOrigem
