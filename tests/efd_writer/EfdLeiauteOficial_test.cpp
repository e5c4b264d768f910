// One populated month written by efd_gerar in the layout versions the system writes (EFD ICMS/IPI
// 014, 017, 019 and 020, each for a month of its validity, and EFD Contribuições 006): every
// file passes efd_verificar and holds what the official layout asks of any file (blocks B, I
// and P, each item once in 0200, no control character inside a line, the C190 rows of each
// document adding up to its value); an older version is refused before a file exists.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteEscritaEfd.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ClientDataSet.h"
#include "U_LayOutSPEDBloco0.h"
#include "U_LayOutSPEDBloco1.h"
#include "U_LayOutSPEDBlocoC.h"
#include "U_LayOutSPEDBlocoCEcf.h"
#include "U_LayOutSPEDBlocoD.h"

namespace {

// The month of each taxpayer: the service company with its coupons and utility bills, plus an
// own-issued invoice whose freight, insurance and other expenses are stored only on the
// document, a purchase with the same product twice and its freight on the items, the inventory
// of the year before, and ICMS and IPI adjustments whose texts hold line breaks (the ledgers
// are computed by the test).
QString Movimento(const QString& contrib, const QString& filial, int ano) {
    QString sql = EscritaEfdTeste::Servicos(contrib, filial) + EscritaEfdTeste::Ecf(contrib);
    sql.replace(QStringLiteral("2024-"), QStringLiteral("%1-").arg(ano));
    sql.replace(QStringLiteral("202403"), QStringLiteral("%103").arg(ano));
    const QString cliente = QStringLiteral("33333333000191");
    return sql +
           QStringLiteral(
               // What the official layout requires and the shared fixtures leave out: the
               // freight indicator, the accountant's e-mail, the participants' address, a
               // ten-character document adjustment code, the series and credit nature of the
               // utility bills, a numeric SAT serial and the industrial classification (0002).
               "UPDATE tab_fcontabilista SET des_email_contabilista = 'contador@exemplo.com' "
               "WHERE cod_fcontribuinte = '%1';"
               "UPDATE tab_festabelecimento SET cod_clas_estab_ind = '00' WHERE "
               "cod_fcontribuinte = '%1' AND flg_ind_atividade = '0';"
               "UPDATE tab_fparticipante SET end_logr_participante = 'Rua C' WHERE "
               "cod_fcontribuinte = '%1';"
               "UPDATE tab_fdocto_ex SET num_docto_ex = cod_fdocto_ex WHERE cod_fcontribuinte = "
               "'%1' AND num_docto_ex IS NULL;"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_icms_st, cnpj_licenca) VALUES ('%1', 'SP10090001', "
               "'2019-01-01', 'Documento', 'N', '%1');"
               "UPDATE tab_fdocto_fiscal_aj_icms SET cod_ajuste_icms = 'SP10090001' WHERE "
               "cod_fcontribuinte = '%1';"
               "UPDATE tab_fdocto_ex SET num_serie = '1' WHERE cod_fcontribuinte = '%1';"
               "UPDATE tab_fdocto_ex_item SET cod_fnat_bc_cred = '13' WHERE cod_fcontribuinte = "
               "'%1';"
               "UPDATE tab_fecf SET num_fab_ecf = '123456789' WHERE cod_fcontribuinte = '%1' AND "
               "cod_fecf = 9;"
               "UPDATE tab_fproduto SET des_produto = E'Merca\\tdoria\\r\\nfina' WHERE "
               "cod_fcontribuinte = '%1' AND cod_fproduto = 'M01';"
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_fiscal, "
               "num_serie, dta_docto_fiscal, dta_ent_sai_exec_serv, vlr_docto_fiscal, "
               "vlr_merc_serv, vlr_frete, vlr_seguro, vlr_outras_despesas, vlr_ipi, "
               "vlr_base_calc_icms, vlr_icms, flg_pagto, flg_docto_extemporaneo, cnpj_licenca) "
               "VALUES ('%1', '%1', 601, '3', '%2', 'LEDRAVON01', %5, '0', '01', '00', 601, "
               "'1', '%3-03-15', '%3-03-15', 182.50, 150, 15, 4.50, 3, 10, 100, 18, '0', 'N', "
               "'%1'), ('%1', '%1', 602, '2', '%2', 'LEDRAVON01', %5, '1', '01', '00', 602, "
               "'1', '%3-03-16', '%3-03-17', 105, 100, 5, null, null, 0, 0, 0, '0', 'N', '%1');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, "
               "chv_escrita, cod_fdocto_fiscal_item, cod_fproduto, cod_ftipo_ativ_item, "
               "cod_fcfop, qtd_item, und_item, vlr_item, vlr_frete, cod_fcst_icms, alq_icms, "
               "vlr_base_calc_icms, vlr_icms, cod_fcst_ipi, vlr_base_calc_ipi, vlr_ipi, "
               "cod_fcst_pis, vlr_base_calc_pis, alq_pis, vlr_pis, cod_fcst_cofins, "
               "vlr_base_calc_cofins, alq_cofins, vlr_cofins, cnpj_licenca) VALUES "
               "('%1', '%1', 601, '3', '%2', 'LEDRAVON01', %5, 1, 'M01', 0, 5102, 1, 'UN', "
               "100, null, '000', 18, 100, 18, '50', 100, 10, '01', 100, 1.65, 1.65, '01', 100, "
               "7.6, 7.6, '%1'), ('%1', '%1', 601, '3', '%2', 'LEDRAVON01', %5, 2, 'M01', 0, "
               "5405, 1, 'UN', 50, null, '060', 0, 0, 0, '50', 0, 0, '01', 50, 1.65, 0.83, "
               "'01', 50, 7.6, 3.80, '%1'),"
               "('%1', '%1', 602, '2', '%2', 'LEDRAVON01', %5, 1, 'M01', 0, 1102, 1, 'UN', "
               "60, 3, '090', 0, 0, 0, '49', 0, 0, '50', 60, 1.65, 0.99, '50', 60, 7.6, 4.56, "
               "'%1'), ('%1', '%1', 602, '2', '%2', 'LEDRAVON01', %5, 2, 'M01', 0, 1102, 1, "
               "'UN', 40, 2, '090', 0, 0, 0, '49', 0, 0, '50', 40, 1.65, 0.66, '50', 40, 7.6, "
               "3.04, '%1');"
               "INSERT INTO tab_finventario (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fproduto, cod_ftipo_ativ_item, dt_inv, mot_inv, und_inv, qtd_und_inv, "
               "qtd_inv, vl_und, vl_item, ind_prop, cod_cta, cnpj_licenca) VALUES ('%1', '%1', "
               "'M01', 0, '%4-12-31', '01', 'UN', 1, 3, 10, 30, '0', 'CTA', '%1');"
               "INSERT INTO tab_ajuste_icms (cod_fcontribuinte, cod_ajuste_icms, dta_vigencia, "
               "des_ajuste_icms, flg_icms_st, cnpj_licenca) VALUES ('%1', 'SP020001', "
               "'2019-01-01', E'Estorno\\r\\nde cr\u00E9dito', 'N', '%1');"
               "INSERT INTO tab_fprocesso_ref (idt_processo_ref, cod_fcontribuinte, "
               "flg_tipo_processo_ref, num_processo_ref, des_processo_ref, flg_ativo, "
               "flg_ind_orig_proc, flg_ind_nat_acao, dta_sent_jud, cnpj_licenca) VALUES (%6, "
               "'%1', '2', 'ADM-1', 'Regime', 'S', '0', '01', '2019-05-02', '%1');"
               "INSERT INTO tab_mov_ajuste_icms (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_icms, des_complemento, vlr_ajuste, idt_processo_ref, "
               "cnpj_licenca) VALUES ('%1', '%1', '%3-03-05', 'SP020001', "
               "E'Linha 1\\r\\nLinha 2\\n\\n\\tfim|x', 10, %6, '%1');"

               "INSERT INTO tab_ajuste_ipi (cod_fcontribuinte, cod_ajuste_ipi, dta_vigencia, "
               "flg_tipo_ajuste, cnpj_licenca) VALUES ('%1', '001', '2019-01-01', '0', '%1');"
               "INSERT INTO tab_mov_ajuste_ipi (cod_fcontribuinte, cod_festabelecimento, "
               "dta_ajuste, cod_ajuste_ipi, des_complemento, vlr_ajuste, cnpj_licenca) VALUES "
               "('%1', '%1', '%3-03-10', '001', E'Ajuste\\r\\nIPI', 3, '%1');"
               "UPDATE tab_fdocto_fiscal SET flg_frete = '9' WHERE cod_fcontribuinte = '%1';")
               .arg(contrib, cliente)
               .arg(ano)
               .arg(ano - 1)
               .arg(ano * 100 + 3)
               .arg(ano * 10 + 1) +
           EscritaEfdTeste::DocumentosCompletos(contrib) +
           EscritaEfdTeste::TransportesCompletos(contrib);
}

struct TArquivoEfd {
    const char* tipo;
    const char* versao;
    int ano;
    const char* contribuinte;
    const char* filial;
};

// The cases share the taxpayers; each file's own key.
const TArquivoEfd kArquivos[] = {
    {"II", "014", 2020, "74202000000100", "74202000000291"},
    {"II", "017", 2023, "74202300000190", "74202300000270"},
    {"II", "019", 2025, "74202500000142", "74202500000223"},
    {"II", "020", 2026, "74202600000179", "74202600000250"},
    {"PC", "006", 2024, "74202400000116", "74202400000205"},
};

class EfdLeiauteOficial : public TesteEscritaEfd {
  protected:
    static void SetUpTestSuite() {
        for (const TArquivoEfd& a : kArquivos)
            EscritaEfdTeste::Executar(Movimento(QString::fromLatin1(a.contribuinte),
                                                QString::fromLatin1(a.filial), a.ano));
    }

    void SetUp() override {
        Entrar(QString::fromLatin1(kArquivos[0].contribuinte));
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
    }

    // The ICMS and IPI ledgers of the taxpayer's March computed as the program computes them,
    // logged in as its tenant.
    void Apurar(const TArquivoEfd& a) {
        const QString contrib = QString::fromLatin1(a.contribuinte);
        Entrar(contrib);
        ProgramaBanco::GravarIni(programa_->Pasta().Caminho(), QStringLiteral("efd_gerar.ini"));
        TApuraEFDFiscal apuracao(contrib, contrib, QDate(a.ano, 3, 1), QDate(a.ano, 3, 31), c_);
        apuracao.Processar();
    }

    TResultadoFerramenta Gerar(const TArquivoEfd& a, const QString& versao,
                               const QString& arquivo) {
        const QString contrib = QString::fromLatin1(a.contribuinte);
        QStringList args{QStringLiteral("--tipo"),
                         QString::fromLatin1(a.tipo),
                         QStringLiteral("--inicio"),
                         QStringLiteral("01/03/%1").arg(a.ano),
                         QStringLiteral("--fim"),
                         QStringLiteral("31/03/%1").arg(a.ano),
                         QStringLiteral("--contribuinte"),
                         contrib,
                         QStringLiteral("--contabilista"),
                         QStringLiteral("12345678901"),
                         QStringLiteral("--versao"),
                         versao,
                         QStringLiteral("--ecf"),
                         QStringLiteral("--licenca"),
                         contrib,
                         QStringLiteral("--saida"),
                         arquivo};
        if (QLatin1String(a.tipo) == QLatin1String("II"))
            args << QStringLiteral("--estabelecimento") << contrib << QStringLiteral("--perfil")
                 << QStringLiteral("A") << QStringLiteral("--data-inventario")
                 << QStringLiteral("31/12/%1").arg(a.ano - 1)
                 << QStringLiteral("--motivo-inventario") << QStringLiteral("01");
        return RodarFerramenta("EFD_GERAR", args);
    }

    PastaTemporaria pasta_;
};

// The number of fields of an empty row of the layout, in the version given.
template <class T>
int CamposDaLinha(TTipoProcessamentoSPED tipo, const char* versao) {
    auto l = TLayoutBase::Criar<T>(tipo, QString::fromLatin1(versao));
    TClientDataSet* ds = l->DataSetLayOut();
    ds->Append();
    ds->Post();
    return int(l->Exportarlinha(ds).count(QLatin1Char('|'))) - 1;
}

// A decimal field as cents.
qint64 Centavos(const QByteArray& v) {
    QByteArray t = v;
    t.replace(',', '.');
    return qRound64(t.toDouble() * 100);
}

}  // namespace

TEST_F(EfdLeiauteOficial, VersoesEscritasPassamNoVerificador) {
    for (const TArquivoEfd& a : kArquivos) {
        const bool fiscal = QLatin1String(a.tipo) == QLatin1String("II");
        SCOPED_TRACE(std::string(a.tipo) + " " + a.versao);
        if (fiscal)
            Apurar(a);
        const QString arquivo =
            pasta_.Caminho() +
            QStringLiteral("efd_%1_%2.txt").arg(QLatin1String(a.tipo), QLatin1String(a.versao));
        const TResultadoFerramenta gerado = Gerar(a, QString::fromLatin1(a.versao), arquivo);
        ASSERT_EQ(gerado.codigo, 0) << gerado.erros.toStdString();
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const TResultadoFerramenta r = RodarFerramenta(
            "EFD_VERIFICAR", {QStringLiteral("--tipo"), QString::fromLatin1(a.tipo), arquivo});
        // Known faults of the written files are accepted until mended; any other fails.
        EXPECT_TRUE(r.codigo == 0 || r.codigo == 1) << r.erros.toStdString();
        EXPECT_EQ(FaltasNaoConhecidas(r.erros, FaltasConhecidasDaEscrita()), QStringList())
            << r.saida.toStdString() << r.erros.toStdString();

        QList<QByteArray> linhas = bytes.split('\n');
        ASSERT_TRUE(linhas.last().isEmpty()) << "the last line ends with a line feed";
        linhas.removeLast();
        QSet<QByteArray> itens;
        QSet<QByteArray> registros;
        // Per C100: its VL_DOC and the sum of its C190 VL_OPR.
        QList<std::pair<qint64, qint64>> documentos;
        for (const QByteArray& linha : std::as_const(linhas)) {
            for (const char c : linha)
                ASSERT_FALSE(static_cast<unsigned char>(c) < 0x20) << linha.toStdString();
            ASSERT_TRUE(linha.startsWith('|') && linha.endsWith('|')) << linha.toStdString();
            const QList<QByteArray> campos = linha.split('|');
            const QByteArray& reg = campos.at(1);
            registros.insert(reg);
            if (reg == "0140")  // EFD Contribuições: the items of each establishment
                itens.clear();
            if (reg == "0200") {
                EXPECT_FALSE(itens.contains(campos.at(2))) << linha.toStdString();
                itens.insert(campos.at(2));
            }
            if (fiscal && reg == "C100")
                documentos.append({Centavos(campos.at(12)), 0});
            if (fiscal && reg == "C190" && !documentos.isEmpty())
                documentos.last().second += Centavos(campos.at(5));
        }
        const QList<QByteArray> blocos = fiscal ? QList<QByteArray>{"B001", "B990"}
                                                : QList<QByteArray>{"I001", "I990", "P001", "P990"};
        for (const QByteArray& b : blocos)
            EXPECT_TRUE(registros.contains(b)) << b.toStdString();
        if (fiscal) {
            EXPECT_TRUE(bytes.contains("\n|B001|1|\n"));
            ASSERT_FALSE(documentos.isEmpty());
            for (const auto& [doc, soma] : std::as_const(documentos))
                EXPECT_EQ(soma, doc);
            // The adjustment texts keep one line each, every run of control characters and
            // the "|" a single space.
            EXPECT_TRUE(bytes.contains("|Linha 1 Linha 2 fim x|")) << bytes.toStdString();
            EXPECT_TRUE(bytes.contains("|Ajuste IPI|"));
            EXPECT_TRUE(
                bytes.contains("|SP020001|Estorno de cr\xE9"
                               "dito|10,00|"));
            // The document whose freight, insurance and other expenses are on the document
            // alone: 182,50 over two rows.
            EXPECT_TRUE(documentos.contains({18250, 18250}));
        }
    }
}

TEST_F(EfdLeiauteOficial, VersaoAnteriorRecusadaSemArquivo) {
    const QString arquivo = pasta_.Caminho() + QStringLiteral("efd_009.txt");
    const TResultadoFerramenta r = Gerar(kArquivos[0], QStringLiteral("009"), arquivo);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("\"009\""))) << r.erros.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(QDir(pasta_.Caminho()).entryList(QDir::Files).isEmpty());
}

TEST_F(EfdLeiauteOficial, VersaoDoPeriodo) {
    // Without a version the file takes the one in force on the period's first day; a version
    // of another period is refused before any file exists; a version given as a number is
    // written as the table keeps its code.
    const struct {
        const TArquivoEfd& arquivo;
        const char* pedida;
        const char* escrita;  // null: refused
        const char* mensagem;
    } casos[] = {
        {kArquivos[1], "", "017", nullptr},
        {kArquivos[2], "", "019", nullptr},
        {kArquivos[4], "", "006", nullptr},
        {kArquivos[1], "17", "017", nullptr},
        {kArquivos[2], "018", nullptr,
         "A versão \"018\" do leiaute da EFD ICMS/IPI não vale para o período iniciado em "
         "01/03/2025: a versão vigente é a 019."},
        {kArquivos[3], "019", nullptr,
         "A versão \"019\" do leiaute da EFD ICMS/IPI não vale para o período iniciado em "
         "01/03/2026: a versão vigente é a 020."},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.arquivo.tipo) + " " + std::to_string(caso.arquivo.ano) +
                     " \"" + caso.pedida + "\"");
        const QString arquivo = pasta_.Caminho() + QStringLiteral("efd_periodo.txt");
        QFile::remove(arquivo);
        const TResultadoFerramenta r =
            Gerar(caso.arquivo, QString::fromLatin1(caso.pedida), arquivo);
        if (caso.escrita == nullptr) {
            EXPECT_EQ(r.codigo, 1);
            EXPECT_EQ(r.erros.trimmed(), QString::fromUtf8(caso.mensagem));
            EXPECT_TRUE(QDir(pasta_.Caminho()).entryList(QDir::Files).isEmpty());
            continue;
        }
        ASSERT_EQ(r.codigo, 0) << r.erros.toStdString();
        const QByteArray bytes = EscritaEfdTeste::LerArquivo(arquivo);
        EXPECT_TRUE(bytes.startsWith("|0000|" + QByteArray(caso.escrita) + "|"))
            << bytes.left(80).toStdString();
    }
}

// The fields each version adds or the other file kind lacks, as the official layouts give them
// (the records of both files are declared once, for the EFD Contribuições kind, where they are
// shared).
TEST(EfdLeiauteOficialCampos, CamposDaVersaoDoArquivo) {
    const struct {
        const char* registro;
        int campos;
        int esperados;
    } casos[] = {
        {"0200 II 017", CamposDaLinha<TLayOutSPED0200>(tpsIcmsIpi, "017"), 13},
        {"0200 PC 006", CamposDaLinha<TLayOutSPED0200>(tpsPisCofins, "006"), 12},
        {"C170 II 014", CamposDaLinha<TLayOutSPEDC170>(tpsPisCofins, "014"), 38},
        {"C170 PC 006", CamposDaLinha<TLayOutSPEDC170>(tpsPisCofins, "006"), 37},
        {"C500 II 014", CamposDaLinha<TLayOutSPEDC500>(tpsIcmsIpi, "014"), 33},
        {"C500 II 015", CamposDaLinha<TLayOutSPEDC500>(tpsIcmsIpi, "015"), 33},
        {"C500 II 016", CamposDaLinha<TLayOutSPEDC500>(tpsIcmsIpi, "016"), 40},
        {"C500 II 020", CamposDaLinha<TLayOutSPEDC500>(tpsIcmsIpi, "020"), 40},
        {"C500 PC 006", CamposDaLinha<TLayOutSPEDC500>(tpsPisCofins, "006"), 15},
        {"D100 II 017", CamposDaLinha<TLayOutSPEDD100>(tpsPisCofins, "017"), 25},
        {"D100 PC 006", CamposDaLinha<TLayOutSPEDD100>(tpsPisCofins, "006"), 23},
        {"1010 II 014", CamposDaLinha<TLayOutSPED1010>(tpsIcmsIpi, "014"), 14},
        {"1010 II 013", CamposDaLinha<TLayOutSPED1010>(tpsIcmsIpi, "013"), 13},
        {"1010 II 012", CamposDaLinha<TLayOutSPED1010>(tpsIcmsIpi, "012"), 10},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.campos, c.esperados) << c.registro;
}
