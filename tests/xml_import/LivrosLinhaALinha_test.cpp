// Every line of the entry and exit books holds its own part of its document's accounting value,
// and the line's ICMS columns (base, exempt or not taxed, other) add up to it, whatever path
// stored the document: NF-e of several items issued through the XML import (two CFOPs, two
// rates, other expenses on CST 00, 10, 20, 40, 60 and 90, CST 41, 50 and 51, ST, FCP-ST, IPI,
// insurance outside the base, a base that takes in the IPI, a base at a rate of 0 %), two
// suppliers' NF-e of one number, date, CFOP and value integrated from the staging list with
// IPI and ST not credited, documents keyed in the window and the EFD file. The ST, FCP-ST and
// IPI lines carry no value of their own, so the detail and the summaries by CFOP and by state
// total the documents' values; the GIA CR10 and the SINTEGRA record 50 give the same values,
// and the accounting-value and total checks find nothing at a tolerance of 0. Every path and
// the database split the part outside the base into exempt and other by one rule. A database
// of items stored before holds, once upgraded, what those paths store.

#include <QFile>

#include "CaminhosTeste.h"
#include "TesteValoresPorOrigem.h"
#include "U_BlocoGIA.h"
#include "U_BlocoSintegra.h"
#include "U_InconsistenciaFiscal.h"
#include "U_OutrasIcmsItem.h"
#include "U_ResumoImpostos.h"

using namespace TesteValoresPorOrigem;

namespace {

const QString kFornecedor2 = QStringLiteral("11444777000161");

// One NF-e item: its CST and rate, its amounts and how much of them the ICMS base takes.
struct TLinha {
    const char* Cfop;
    const char* Cst;
    double pICMS, vProd, vFrete, vSeg, vOutro, vBC, vST, vFCPST, vIPI;

    double Valor() const { return vProd + vFrete + vSeg + vOutro + vST + vFCPST + vIPI; }
};

// An issued NF-e of many items: other expenses inside the base on CST 00, 10, 20 (reduced to
// 60 %) and 51, outside it on CST 40, 41, 50, 60 and 90; IPI and insurance outside the base; a
// sale to a final consumer whose base takes in the IPI; a CFOP whose base is at a rate of 0 %.
const QList<TLinha> kEmitida = {
    {"5102", "00", 18, 100, 0, 2, 5, 105, 0, 0, 10},
    {"5101", "00", 12, 200, 10, 0, 0, 210, 0, 0, 0},
    {"5405", "10", 18, 300, 0, 0, 3, 303, 20, 2, 0},
    {"5102", "20", 18, 100, 0, 0, 4, 62.40, 0, 0, 0},
    {"5102", "40", 0, 50, 0, 0, 1, 0, 0, 0, 0},
    {"5102", "41", 0, 30, 0, 0, 0, 0, 0, 0, 0},
    {"5102", "50", 0, 20, 0, 0, 0, 0, 0, 0, 0},
    {"5102", "51", 18, 40, 0, 0, 0, 40, 0, 0, 0},
    {"5405", "60", 0, 80, 0, 0, 2, 0, 0, 0, 0},
    {"5102", "90", 18, 100, 0, 0, 6, 50, 0, 0, 0},
    {"5101", "00", 18, 100, 0, 0, 0, 110, 0, 0, 10},
    {"5949", "90", 0, 70, 0, 0, 0, 70, 0, 0, 0},
};
// Each of those items' exempt and other parts as stored, "isentas|outras" (the book's "Outras"
// adds the item's own ST, FCP-ST and IPI): the part outside the base exempt for a reduction, an
// exemption or non-taxation (CST 20, 40, 41), other for a suspension, a deferral, ST charged
// before and others (CST 50, 51, 60, 90; the ST and FCP-ST retained before are no part of the
// value); a base that takes in the IPI leaves nothing.
const QStringList kPartesEmitida = {"0.00|2.00",  "0.00|0.00",  "0.00|0.00",  "41.60|0.00",
                                    "51.00|0.00", "30.00|0.00", "0.00|20.00", "0.00|0.00",
                                    "0.00|82.00", "0.00|56.00", "0.00|0.00",  "0.00|0.00"};
// An issued NF-e of three items of one value: two CFOPs, two rates.
const QList<TLinha> kMesmoValor = {
    {"5101", "00", 18, 100, 0, 0, 0, 100, 0, 0, 0},
    {"5102", "00", 18, 100, 0, 0, 0, 100, 0, 0, 0},
    {"5102", "00", 12, 100, 0, 0, 0, 100, 0, 0, 0},
};
// The supplier's NF-e, the same from both suppliers: freight and insurance outside the base,
// IPI and ST the entry does not credit.
const QList<TLinha> kRecebida = {
    {"5102", "00", 18, 300, 7, 3, 0, 300, 0, 0, 30},
    {"5403", "10", 18, 200, 0, 0, 0, 200, 14, 0, 0},
};

double Soma(const QList<TLinha>& Linhas) {
    double s = 0;
    for (const TLinha& l : Linhas)
        s += l.Valor();
    return s;
}

QString ValorXml(double v) {
    return Dec(v);
}

// The NF-e of the items, its totals by the NF-e's rule.
QString TextoLinhas(int nNF, const QString& Emitente, const QString& Destinatario,
                    const QList<TLinha>& Linhas, const QDate& Emissao) {
    TNFeXml n;
    n.nNF = nNF;
    n.Emissao = Emissao;
    n.Emitente = Emitente;
    n.Destinatario = Destinatario;
    double vBC = 0, vICMS = 0, vST = 0, vFCPST = 0, vProd = 0, vFrete = 0, vSeg = 0, vOutro = 0,
           vIPI = 0;
    int k = 0;
    for (const TLinha& l : Linhas) {
        TItemXml item;
        item.cProd = QStringLiteral("P%1").arg(++k);
        item.CFOP = QLatin1String(l.Cfop);
        item.vProd = ValorXml(l.vProd);
        const double icms = qRound(l.vBC * l.pICMS) / 100.0;
        const QString cst = QLatin1String(l.Cst);
        const QString st = cst == QLatin1String("10")
                               ? QStringLiteral(
                                     "<modBCST>4</modBCST><vBCST>%1</vBCST><pICMSST>18.00"
                                     "</pICMSST><vICMSST>%2</vICMSST><vBCFCPST>%1</vBCFCPST>"
                                     "<pFCPST>2.00</pFCPST><vFCPST>%3</vFCPST>")
                                     .arg(ValorXml(l.vBC), ValorXml(l.vST), ValorXml(l.vFCPST))
                               : QString();
        const bool semBase =
            cst == QLatin1String("40") || cst == QLatin1String("41") || cst == QLatin1String("50");
        const QString grupo = semBase ? QStringLiteral("40") : cst;
        item.ICMS =
            semBase ? QStringLiteral("<ICMS%1><orig>0</orig><CST>%2</CST></ICMS%1>").arg(grupo, cst)
            : cst == QLatin1String("60")
                // The ST and FCP-ST retained before: no part of this NF-e's value.
                ? QStringLiteral(
                      "<ICMS%1><orig>0</orig><CST>%1</CST><vBCSTRet>%2</vBCSTRet><pST>"
                      "20.00</pST><vICMSSTRet>%3</vICMSSTRet><vBCFCPSTRet>%2"
                      "</vBCFCPSTRet><pFCPSTRet>2.00</pFCPSTRet><vFCPSTRet>%4"
                      "</vFCPSTRet></ICMS%1>")
                      .arg(grupo, ValorXml(l.vProd), ValorXml(l.vProd * 0.2),
                           ValorXml(l.vProd * 0.02))
                : QStringLiteral(
                      "<ICMS%1><orig>0</orig><CST>%1</CST><modBC>3</modBC>%5<vBC>%2"
                      "</vBC><pICMS>%3</pICMS><vICMS>%4</vICMS>%6</ICMS%1>")
                      .arg(grupo, ValorXml(l.vBC), ValorXml(l.pICMS), ValorXml(icms),
                           cst == QLatin1String("20") ? QStringLiteral("<pRedBC>40.00</pRedBC>")
                                                      : QString(),
                           st);
        n.Itens << item;
        vBC += l.vBC;
        vICMS += icms;
        vST += l.vST;
        vFCPST += l.vFCPST;
        vProd += l.vProd;
        vFrete += l.vFrete;
        vSeg += l.vSeg;
        vOutro += l.vOutro;
        vIPI += l.vIPI;
    }
    QString texto = TextoNFe(n);
    // Each item's accessory amounts and IPI, in item order.
    qsizetype de = 0;
    for (const TLinha& l : Linhas) {
        QString acessorios;
        const auto acessorio = [&acessorios](const char* tag, double valor) {
            if (valor != 0)
                acessorios += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), Dec(valor));
        };
        acessorio("vFrete", l.vFrete);
        acessorio("vSeg", l.vSeg);
        acessorio("vOutro", l.vOutro);
        de = texto.indexOf(QStringLiteral("</vUnTrib><indTot>"), de);
        texto.insert(de + 10, acessorios);
        const qsizetype icms = texto.indexOf(QStringLiteral("</ICMS><PIS>"), de);
        if (l.vIPI != 0)
            texto.insert(icms + 7,
                         QStringLiteral("<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>%1</vBC>"
                                        "<pIPI>10.00</pIPI><vIPI>%2</vIPI></IPITrib></IPI>")
                             .arg(Dec(l.vProd), Dec(l.vIPI)));
        de = icms;
    }
    const qsizetype ini = texto.indexOf(QStringLiteral("<ICMSTot>"));
    const qsizetype fim = texto.indexOf(QStringLiteral("</ICMSTot>")) + 10;
    texto.replace(
        ini, fim - ini,
        QStringLiteral("<ICMSTot><vBC>%1</vBC><vICMS>%2</vICMS><vICMSDeson>0.00</vICMSDeson>"
                       "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>%3</vST><vFCPST>%4</vFCPST>"
                       "<vFCPSTRet>0.00</vFCPSTRet><vProd>%5</vProd><vFrete>%6</vFrete><vSeg>%7"
                       "</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>%8</vIPI><vIPIDevol>0.00"
                       "</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>%9</vOutro>"
                       "<vNF>%10</vNF></ICMSTot>")
            .arg(Dec(vBC), Dec(vICMS), Dec(vST), Dec(vFCPST), Dec(vProd), Dec(vFrete), Dec(vSeg),
                 Dec(vIPI), Dec(vOutro))
            .arg(Dec(Soma(Linhas))));
    return texto;
}

class LivrosLinhaALinha : public ValoresPorOrigem {
  protected:
    // Each document of the month by "number|participant", its value.
    using TDocumentos = QMap<QString, double>;

    int Inconsistentes(TProcessoInconsistencia Processo, const QDate& ini, const QDate& fim) {
        TInconsistenciaFiscal busca(c_.get(), nullptr);
        busca.Licenca = kLicencaImp;
        busca.PesquisaInconsistencia(Processo, kContribImp, kEstabImp, ini, fim,
                                     TDoctoFiltro{tdDoctoFiscal}, 0);
        return busca.CDS_Cabecalho()->RecordCount();
    }

    // The rows of a statement.
    void Abrir(const QString& sql, TClientDataSet& ds) { c_->AbrirSQL(sql, ds); }

    static double N(TClientDataSet& ds, const char* Campo) {
        return ds.FieldByName(QLatin1String(Campo))->AsFloat();
    }
    static QString T(TClientDataSet& ds, const char* Campo) {
        return ds.FieldByName(QLatin1String(Campo))->AsString().trimmed();
    }

    // Every reader of the month's book of the operation against the documents.
    void Conferir(const TDocumentos& Documentos, const QDate& dia, bool Saida) {
        const QDate ini(dia.year(), dia.month(), 1), fim = ini.addMonths(1).addDays(-1);
        const QString d1 = ini.toString(QStringLiteral("dd/MM/yyyy"));
        const QString d2 = fim.toString(QStringLiteral("dd/MM/yyyy"));
        double total = 0;
        for (double v : Documentos)
            total += v;
        TResumoImpostos resumo(c_.get());
        const auto livro = [&](int Agrupamento) {
            return Saida ? resumo.SQLLivroRegSai(kContribImp, kEstabImp, ini, fim, 1, false,
                                                 Agrupamento, QString(), QString(), QString(), d1,
                                                 d2, 0, 1, 0, false)
                         : resumo.SQLLivroRegEnt(kContribImp, kEstabImp, ini, fim, 0, false,
                                                 Agrupamento, QString(), QString(), QString(), d1,
                                                 d2, 0, 1, 0, false);
        };
        // The detail: each document's ICMS lines carry its value; per document and CFOP the
        // ICMS columns reach the lines' value.
        {
            TClientDataSet ds;
            Abrir(livro(0), ds);
            TDocumentos lido;
            QMap<QString, std::pair<double, double>> porCfop;
            for (ds.First(); !ds.Eof(); ds.Next()) {
                if (T(ds, "TIPOIMPOSTO") != QLatin1String("ICMS"))
                    continue;
                const QString doc = QString::number(N(ds, "NUMERO"), 'f', 0) + QLatin1Char('|') +
                                    T(ds, "COD_EMITENTE");
                const double base = Saida || N(ds, "COD") == 1 ? N(ds, "VLR_OPER") : 0;
                lido[doc] += N(ds, "VLR_CONTABIL");
                auto& c = porCfop[doc + QLatin1Char('|') + T(ds, "CFOP")];
                c.first += N(ds, "VLR_CONTABIL");
                c.second += base + N(ds, "ISENTOS") + N(ds, "OUTRAS");
            }
            for (auto it = Documentos.constBegin(); it != Documentos.constEnd(); ++it)
                EXPECT_EQ(Dec(lido.value(it.key())), Dec(it.value()))
                    << "livro, documento " << it.key().toStdString();
            EXPECT_EQ(lido.size(), Documentos.size());
            for (auto it = porCfop.constBegin(); it != porCfop.constEnd(); ++it)
                EXPECT_EQ(Dec(it->second), Dec(it->first))
                    << "colunas do livro, " << it.key().toStdString();
        }
        const auto somaColuna = [&](const QString& sql, const char* Coluna, bool SoIcms) {
            TClientDataSet ds;
            Abrir(sql, ds);
            double s = 0;
            for (ds.First(); !ds.Eof(); ds.Next())
                if (!SoIcms || T(ds, "TIPOIMPOSTO") == QLatin1String("ICMS"))
                    s += N(ds, Coluna);
            return Dec(s);
        };
        // Every tax kind's lines: the ST, FCP-ST and IPI lines carry no value of their own, as
        // it is in the ICMS line's; each total counts each document's value once.
        EXPECT_EQ(somaColuna(livro(0), "VLR_CONTABIL", false), Dec(total)) << "livro";
        EXPECT_EQ(somaColuna(livro(1), "VLR_CONTABIL", false), Dec(total)) << "livro por CFOP";
        EXPECT_EQ(somaColuna(livro(2), "VLR_CONTABIL", false), Dec(total)) << "livro por UF";
        // GIA CR10: per CFOP, base + exempt + other = accounting value.
        {
            TClientDataSet ds;
            Abrir(TBlocoGIA::SQLRegistroCR10(kContribImp, kEstabImp, ini, fim, bdPostgreSQL), ds);
            double s = 0;
            for (ds.First(); !ds.Eof(); ds.Next()) {
                s += N(ds, "VALOR_CONTABIL");
                EXPECT_EQ(Dec(N(ds, "BASE_CALCULO") + N(ds, "ISENTA") + N(ds, "OUTRAS")),
                          Dec(N(ds, "VALOR_CONTABIL")))
                    << "GIA CR10, CFOP " << T(ds, "CFOP").toStdString();
            }
            EXPECT_EQ(Dec(s), Dec(total)) << "GIA CR10";
        }
        // SINTEGRA 50: per document its value, per row its columns.
        {
            TClientDataSet ds;
            Abrir(TBlocoSintegra::SQLRegistroS050(kContribImp, kEstabImp, ini, fim, bdPostgreSQL,
                                                  tnoTodasOperacoes),
                  ds);
            TDocumentos lido;
            for (ds.First(); !ds.Eof(); ds.Next()) {
                lido[QString::number(N(ds, "NUM_DOC"), 'f', 0) + QLatin1Char('|') +
                     T(ds, "CNPJ")] += N(ds, "VL_DOC");
                EXPECT_EQ(Dec(N(ds, "VL_BC_ICMS") + N(ds, "VL_ISENTA_NTRIB") + N(ds, "VL_OUTRAS")),
                          Dec(N(ds, "VL_DOC")))
                    << "SINTEGRA 50, documento " << T(ds, "NUM_DOC").toStdString() << ", CFOP "
                    << T(ds, "CFOP").toStdString();
            }
            for (auto it = Documentos.constBegin(); it != Documentos.constEnd(); ++it)
                EXPECT_EQ(Dec(lido.value(it.key())), Dec(it.value()))
                    << "SINTEGRA 50, documento " << it.key().toStdString();
        }
        EXPECT_EQ(Inconsistentes(paValorContabil, ini, fim), 0) << "valor contábil";
        EXPECT_EQ(Inconsistentes(paDiferencaNota, ini, fim), 0) << "total da nota";
    }

    // The documents of the month stored under the source system, each with its value.
    TDocumentos Gravados(const QString& Sistema) {
        TDocumentos r;
        TClientDataSet ds;
        Abrir(QStringLiteral("select num_docto_fiscal, cod_fparticipante, vlr_docto_fiscal from "
                             "tab_fdocto_fiscal where cod_fsistema = '%1'")
                  .arg(Sistema),
              ds);
        for (ds.First(); !ds.Eof(); ds.Next())
            r[QString::number(N(ds, "NUM_DOCTO_FISCAL"), 'f', 0) + QLatin1Char('|') +
              T(ds, "COD_FPARTICIPANTE")] = N(ds, "VLR_DOCTO_FISCAL");
        return r;
    }
};

TEST_F(LivrosLinhaALinha, NFeEmitidasDeVariasLinhas) {
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe1.xml"),
                                       TextoLinhas(1, kEstabImp, kFornecedor2, kEmitida, hoje_)));
    importador_->ImportarXml(GravarXml(
        QStringLiteral("nfe2.xml"), TextoLinhas(2, kEstabImp, kFornecedor2, kMesmoValor, hoje_)));
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    const TDocumentos esperado = {{QStringLiteral("1|") + kFornecedor2, Soma(kEmitida)},
                                  {QStringLiteral("2|") + kFornecedor2, Soma(kMesmoValor)}};
    ASSERT_EQ(Gravados(QStringLiteral("VOLMERIK  ")), esperado);
    EXPECT_EQ(Coluna(QStringLiteral(
                  "select concat_ws('|', i.vlr_icms_isentos, i.vlr_icms_outros) from "
                  "tab_fdocto_fiscal_item i join tab_fdocto_fiscal d using (cod_fcontribuinte, "
                  "cod_festabelecimento, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
                  "chv_escrita, cod_fdocto_fiscal) where d.num_docto_fiscal = 1 order by "
                  "i.cod_fdocto_fiscal_item")),
              kPartesEmitida);
    Conferir(esperado, hoje_, true);
}

TEST_F(LivrosLinhaALinha, IsentasEOutrasPorSituacao) {
    // The split the paths make before storing and the one the database makes of stored items
    // agree on every situation: exempt for a reduction, an exemption or non-taxation; other for
    // the rest and every CSOSN.
    const QStringList isentas = {"20", "020", "120", "30", "230", "40", "040", "41", "141", "70"};
    const QStringList outras = {"00",  "000", "10",  "50",  "051", "60",  "90",  "190", "101",
                                "102", "103", "201", "202", "203", "300", "400", "500", "900"};
    for (const QStringList* lista : {&isentas, &outras})
        for (const QString& cst : *lista) {
            EXPECT_EQ(OutrasIcmsItem::Isenta(cst), lista == &isentas) << cst.toStdString();
            EXPECT_EQ(
                Coluna(QStringLiteral("select icms_isentas_item('%1', 100, 60, 10)").arg(cst)),
                QStringList{lista == &isentas ? QStringLiteral("30") : QStringLiteral("0")})
                << cst.toStdString();
        }
}

TEST_F(LivrosLinhaALinha, NotasDeMesmoNumeroDeDoisFornecedoresDaBandeja) {
    // The second supplier registered as the first.
    Executar(QStringLiteral(
                 "create temp table fornecedor2 as select * from tab_fparticipante where "
                 "cod_fcontribuinte = '%1' and cod_fparticipante = '%2';"
                 "update fornecedor2 set cod_fparticipante = '%3';"
                 "insert into tab_fparticipante select * from fornecedor2 on conflict do nothing;"
                 "drop table fornecedor2")
                 .arg(kContribImp, kFornecedorEnt, kFornecedor2));
    for (const QString& fornecedor : {kFornecedorEnt, kFornecedor2})
        importador_->ImportarXml(
            GravarXml(QStringLiteral("nfe%1.xml").arg(fornecedor),
                      TextoLinhas(1, fornecedor, kEstabImp, kRecebida, hoje_)));
    ASSERT_EQ(Contar(QStringLiteral("tab_edocto_fiscal")), 2);
    // The entry taxation the review gives: the goods alone in the base, neither the IPI nor
    // the ST credited.
    Executar(QStringLiteral(
        "update tab_edocto_fiscal_item set cod_fproduto = 'P-001', cod_ftipo_ativ_item = 0, "
        "cod_fcfop = case when cod_fcfop_dif = 5403 then "
        "1403 else 1102 end, cod_fcst_icms = '000', vlr_base_calc_icms = vlr_item, alq_icms = "
        "18, vlr_icms = round(vlr_item * 0.18, 2), vlr_base_calc_icms_st = 0, alq_icms_st = 0, "
        "vlr_icms_st = 0, vlr_fcpst = 0, cod_fnatureza_operacao = 'COMPRA', cod_fcst_ipi = '49', "
        "vlr_base_calc_ipi = 0, alq_ipi = 0, vlr_ipi = 0, cod_fcst_pis = 50, cod_fcst_cofins = "
        "50, des_log_msg = null;"
        "update tab_edocto_fiscal set flg_status_integracao = '2', des_log_msg = null"));
    TProgramaBanco programa;
    ASSERT_TRUE(programa.AbrirDataModule());
    programa.Logar(kLicencaImp, kContribImp, QStringLiteral("TESTE"));
    ASSERT_TRUE(IntegrarDaBandeja(DM_Dados->ConexaoServidor()));
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET flg_docto_extemporaneo = 'N'"));
    const TDocumentos esperado = {{QStringLiteral("1|") + kFornecedorEnt, Soma(kRecebida)},
                                  {QStringLiteral("1|") + kFornecedor2, Soma(kRecebida)}};
    ASSERT_EQ(Gravados(QStringLiteral("VOLMERIK  ")), esperado);
    Conferir(esperado, hoje_, false);
}

TEST_F(LivrosLinhaALinha, NFeRecebidasComATributacaoDeEntrada) {
    // The entry taxation of the last entry (CST 010, no ST rate, IPI not credited) books each
    // received NF-e of the cases.
    TEntradaAnterior anterior;
    anterior.CstEntrada = QStringLiteral("010");
    Escriturar(anterior);
    Executar(QStringLiteral("UPDATE tab_fdocto_fiscal_item SET cod_fcst_icms_dif = '010'"));
    const TDocumentos anteriores = Gravados(QStringLiteral("VOLMERIK  "));
    ImportarCasos(true);
    TDocumentos esperado = Gravados(QStringLiteral("VOLMERIK  "));
    for (auto it = anteriores.constBegin(); it != anteriores.constEnd(); ++it)
        esperado.remove(it.key());
    ASSERT_EQ(esperado.size(), int(std::size(kCasos)));
    Conferir(esperado, hoje_, false);
}

TEST_F(LivrosLinhaALinha, DocumentosDaJanela) {
    DigitarNaJanela(true);
    Conferir(Gravados(QStringLiteral("LEDRAVON01")), hoje_, false);
}

TEST_F(LivrosLinhaALinha, ArquivoDoErp) {
    ImportarArquivoErp({}, true);
    Conferir(Gravados(QStringLiteral("TARQUELO01")), QDate(2024, 3, 1), false);
}

TEST_F(LivrosLinhaALinha, ArquivoEfdImportado) {
    ImportarArquivoEfd();
    Conferir(Gravados(TImportarDadosSPEDIcms::CodSistema), QDate(2024, 3, 1), false);
}

TEST_F(LivrosLinhaALinha, AtualizacaoDaOQueOsCaminhosGravam) {
    importador_->ImportarXml(GravarXml(QStringLiteral("nfe1.xml"),
                                       TextoLinhas(1, kEstabImp, kFornecedor2, kEmitida, hoje_)));
    DigitarNaJanela(true);
    ImportarArquivoEfd();
    const QString outras = QStringLiteral(
        "select concat_ws('|', cod_fsistema, cod_fdocto_fiscal, cod_fdocto_fiscal_item, "
        "vlr_icms_isentos, vlr_icms_outros) from tab_fdocto_fiscal_item order by 1");
    const QStringList gravadas = Coluna(outras);
    ASSERT_EQ(gravadas.size(), int(kEmitida.size() + std::size(kCasos) + CasosSemFcpSt().size()));
    // As stored before: the other expenses in the column whether or not the base took them,
    // CST 41 and 50 wholly exempt, a reduction's reduced part under other.
    Executar(QStringLiteral(
        "update tab_fdocto_fiscal_item set vlr_icms_outros = vlr_outras_despesas + case when "
        "right(cod_fcst_icms, 2) in ('20', '70') then greatest(vlr_item - vlr_base_calc_icms, 0) "
        "else 0 end, vlr_icms_isentos = case when right(cod_fcst_icms, 2) in ('41', '50') then "
        "vlr_item else 0 end"));
    ASSERT_NE(Coluna(outras), gravadas);
    Aplicar("documents/950_item_icms_isentas_outras.sql");
    EXPECT_EQ(Coluna(outras), gravadas);
}

}  // namespace
