// The GIA records: each layout's length, the value rules (CFOP, registration, amounts, texts),
// the ISO-8859-1 bytes of a line, and the record rules that depend on the parameters (regime
// "04", references before and after 2002). Also run under LANG=C.

#include <gtest/gtest.h>

#include <QMap>
#include <QVariant>
#include <functional>

#include "TesteGIA.h"
#include "U_BlocoGIA.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"
#include "U_LayOutGIA.h"

namespace {

using TValoresGIA = QMap<QString, QVariant>;

// The line of a layout for one row whose columns are named after its fields: a Currency value
// makes a currency column (as the queries return amounts), anything else a text column.
template <class T>
QString LinhaGIA(const TValoresGIA& Valores = {}) {
    auto layout = TLayoutBase::Criar<T>();
    layout->SetTipoSeparadorCampos(QString());
    layout->SetTipoInicializadorLinha(QString());
    layout->SetTipoFinalizadorLinha(QStringLiteral("\r"));
    TClientDataSet ds;
    TClientDataSet* dados = layout->DataSetLayOut();
    for (int i = 0; i < dados->FieldCount(); ++i) {
        const QString nome = dados->Fields(i)->FieldName();
        const auto v = Valores.constFind(nome);
        const bool moeda = v != Valores.cend() && v->canConvert<Currency>() &&
                           v->metaType() == QMetaType::fromType<Currency>();
        if (moeda)
            ds.FieldDefs().Add(nome, ftCurrency).Precision = 2;
        else
            ds.FieldDefs().Add(nome, ftString, 400);
    }
    ds.CreateDataSet();
    ds.Append();
    for (auto it = Valores.cbegin(); it != Valores.cend(); ++it) {
        TField* f = ds.FieldByName(it.key());
        if (f->DataType() == ftCurrency)
            f->SetAsCurrency(it.value().value<Currency>());
        else
            f->SetAsString(it.value().toString());
    }
    ds.Post();
    return layout->Exportarlinha(&ds);
}

QVariant MoedaGIA(const char* Texto) {
    return QVariant::fromValue(Currency::FromString(QString::fromLatin1(Texto)));
}

// Exposes the driver's line encoding.
class TExportaGIATeste : public TExportaGIA {
  public:
    using TExportaGIA::CodificarLinha;
    using TExportaGIA::TExportaGIA;
};

}  // namespace

TEST(GiaRegistros, CadaLayoutTemSeuTamanhoETerminaEmCR) {
    struct TCaso {
        const char* Nome;
        std::function<QString()> Linha;
        int Tamanho;
    };
    const QString longo(500, u'9');
    const TCaso casos[] = {
        {"01", [] { return LinhaGIA<TLayOutGIACR01>(); }, 30},
        {"05", [] { return LinhaGIA<TLayOutGIACR05>(); }, 165},
        {"10", [] { return LinhaGIA<TLayOutGIACR10>(); }, 147},
        {"14", [] { return LinhaGIA<TLayOutGIACR14>(); }, 144},
        {"18", [] { return LinhaGIA<TLayOutGIACR18>(); }, 53},
        {"20", [] { return LinhaGIA<TLayOutGIACR20>(); }, 439},
        {"31", [] { return LinhaGIA<TLayOutGIACR31>(); }, 17},
        {"05 longo",
         [&] {
             return LinhaGIA<TLayOutGIACR05>({{"IE", longo}, {"CNPJ", longo}, {"REG_TRIB", longo}});
         },
         165},
        {"20 longo",
         [&] {
             return LinhaGIA<TLayOutGIACR20>({{"OCORRENCIA", longo}});
         },
         439},
    };
    for (const TCaso& c : casos) {
        const QString l = c.Linha();
        EXPECT_TRUE(l.endsWith(u'\r')) << c.Nome;
        EXPECT_EQ(l.size() - 1, c.Tamanho) << c.Nome << ": " << l.toStdString();
        EXPECT_TRUE(l.startsWith(QString::fromLatin1(c.Nome).left(2))) << l.toStdString();
    }
}

TEST(GiaRegistros, RegrasDeValor) {
    struct TCaso {
        const char* Nome;
        QString Linha;
        int Pos;  // 1-based
        QString Esperado;
    };
    const QString ocorrencia320 = QStringLiteral("ABCDEFGHIJ").repeated(32);
    const TCaso casos[] = {
        {"CFOP", LinhaGIA<TLayOutGIACR10>({{"CFOP", QStringLiteral("6102")}}), 3,
         QStringLiteral("610200")},
        {"IE de 11 dígitos", LinhaGIA<TLayOutGIACR05>({{"IE", QStringLiteral("11004249011")}}), 3,
         QStringLiteral("011004249011")},
        {"7,5", LinhaGIA<TLayOutGIACR10>({{"VALOR_CONTABIL", MoedaGIA("7,5")}}), 9,
         QString(12, u'0') + QStringLiteral("750")},
        {"arredonda", LinhaGIA<TLayOutGIACR14>({{"IMPOSTO", MoedaGIA("1234567890,125")}}), 65,
         QStringLiteral("000123456789013")},
        {"valor ausente", LinhaGIA<TLayOutGIACR10>(), 9, QString(15, u'0')},
        {"saldo ausente", LinhaGIA<TLayOutGIACR05>(), 54, QString(30, u'0')},
        {"valor do 18 em texto", LinhaGIA<TLayOutGIACR18>({{"VALOR", QStringLiteral("407,5")}}), 20,
         QStringLiteral("000000000040750")},
        {"valor do 20", LinhaGIA<TLayOutGIACR20>({{"VALOR", MoedaGIA("15,25")}}), 8,
         QStringLiteral("000000000001525")},
        {"contagem", LinhaGIA<TLayOutGIACR10>({{"Q14", QStringLiteral("3")}}), 144,
         QStringLiteral("0003")},
        {"subitem sem ponto",
         LinhaGIA<TLayOutGIACR20>({{"COD_SUB_ITEM", QStringLiteral("002.99")}}), 3,
         QStringLiteral("00299")},
        {"versão de 5", LinhaGIA<TLayOutGIACR01>({{"VERSAO_PREF", QStringLiteral("02101")}}), 23,
         QStringLiteral("0210")},
        {"Q05 padrão", LinhaGIA<TLayOutGIACR01>(), 27, QStringLiteral("0000")},
        {"ocorrência de 320", LinhaGIA<TLayOutGIACR20>({{"OCORRENCIA", ocorrencia320}}), 124,
         ocorrencia320.left(300)},
        {"ocorrência de 10",
         LinhaGIA<TLayOutGIACR20>({{"OCORRENCIA", QStringLiteral("0123456789")}}), 124,
         QString(290, u' ') + QStringLiteral("0123456789")},
        {"fundamento em branco", LinhaGIA<TLayOutGIACR20>({{"FLEGAL", QStringLiteral(" ")}}), 24,
         QString(100, u' ')},
        {"RE", LinhaGIA<TLayOutGIACR31>({{"RE", QStringLiteral("2400123")}}), 3,
         QStringLiteral("000000002400123")},
    };
    for (const TCaso& c : casos)
        EXPECT_EQ(c.Linha.mid(c.Pos - 1, c.Esperado.size()), c.Esperado)
            << c.Nome << ": " << c.Linha.toStdString();
}

class GiaRegistrosBanco : public TesteGIA {};

TEST_F(GiaRegistrosBanco, TextoComAspasCurvasEReticenciasSaiEmLatin1) {
    TExportaGIATeste exp(c_);
    const QString l =
        LinhaGIA<TLayOutGIACR20>({{"OCORRENCIA", QStringLiteral("“citado” – fim…")}}).chopped(1);
    const QByteArray b = exp.CodificarLinha(l);
    ASSERT_EQ(b.size(), 439);
    EXPECT_TRUE(b.mid(123, 300).endsWith("\"citado\" - fim.")) << b.mid(400, 23).toStdString();
    for (char ch : b)
        EXPECT_FALSE(uchar(ch) >= 0x80 && uchar(ch) <= 0x9F);
}

TEST_F(GiaRegistrosBanco, RegimeSimplesSTZeraOSaldoST) {
    TesteBanco::Executar(QStringLiteral(
        "INSERT INTO tab_ficms_st_apur (cod_fcontribuinte, cod_festabelecimento, dta_ini_escrita,"
        " dta_fim_escrita, cod_fuf, vlr_sld_cred_ant_st, cnpj_licenca) VALUES ('11222333000181',"
        " '11222333000181', DATE '2024-03-01', DATE '2024-03-31', 'SP', 42.10,"
        " '11222333000181')"));
    EXPECT_EQ(
        DoTipo(Exportar(QStringLiteral("202403"), QStringLiteral("01")), "05").value(0).mid(68, 15),
        QStringLiteral("000000000004210"));
    EXPECT_EQ(
        DoTipo(Exportar(QStringLiteral("202403"), QStringLiteral("04")), "05").value(0).mid(68, 15),
        QString(15, u'0'));
}

TEST_F(GiaRegistrosBanco, ImpostoRetidoSoAte2001) {
    TesteBanco::Executar(QStringLiteral(
        "UPDATE tab_fdocto_fiscal_item SET vlr_icms_st = 3.30 WHERE cod_fcontribuinte ="
        " '11222333000181' AND cod_fdocto_fiscal = 1"));
    struct TCaso {
        const char* Ref;
        QString Esperado;
    } casos[] = {{"200112", QStringLiteral("000000000000330")}, {"200201", QString(15, u'0')}};
    for (const TCaso& c : casos) {
        const QStringList cr10 = DoTipo(Exportar(QString::fromLatin1(c.Ref)), "10");
        ASSERT_FALSE(cr10.isEmpty()) << c.Ref;
        EXPECT_EQ(cr10[0].mid(2, 6), QStringLiteral("510200"));
        EXPECT_EQ(cr10[0].mid(83, 15), c.Esperado) << c.Ref;
    }
}

TEST_F(GiaRegistrosBanco, DocumentoCanceladoDenegadoOuInutilizadoNaoConta) {
    // The cancelled exit of the fixture counts nowhere; cancelled late, denied or voided, no
    // more.
    const auto situacao = [](const char* Situacao) {
        TesteBanco::Executar(QStringLiteral("UPDATE tab_fdocto_fiscal SET cod_fsituacao = '%1' "
                                            "WHERE cod_fcontribuinte = '11222333000181' AND "
                                            "cod_fdocto_fiscal = 5")
                                 .arg(QLatin1String(Situacao)));
    };
    const auto valores = [this] {
        const QStringList linhas = Exportar(QStringLiteral("202403"));
        return DoTipo(linhas, "10") + DoTipo(linhas, "14");
    };
    const QStringList cancelado = valores();
    ASSERT_FALSE(cancelado.isEmpty());
    for (const char* s : {"03", "04", "05"}) {
        situacao(s);
        EXPECT_EQ(valores(), cancelado) << s;
    }
    situacao("02");
}

// The GIA takes the coupons the EFD ICMS/IPI and its ledger take: the registered printer nº 1's
// coupon of 100,00 (its day closed by a Z reduction) adds to CFOP 5102, the 500,00 of an ECF nº 7
// that no register holds adds nothing.
TEST_F(GiaRegistrosBanco, CupomSemEquipamentoCadastradoNaoConta) {
    const auto contabil5102 = [this] {
        qint64 soma = 0;
        for (const QString& l : DoTipo(Exportar(QStringLiteral("202403")), QStringLiteral("10")))
            if (l.mid(2, 4) == QLatin1String("5102"))
                soma += l.mid(8, 15).toLongLong();
        return soma;
    };
    const qint64 antes = contabil5102();
    const auto cupom = [](int Ecf, int Numero, int Valor) {
        return QStringLiteral(
                   "INSERT INTO tab_freducaoz_old (cod_fcontribuinte, cod_festabelecimento, "
                   "num_ecf, dta_reducaoz, num_cro, cnpj_licenca) VALUES ('11222333000181', "
                   "'11222333000181', %1, DATE '2024-03-05', 1, '11222333000181');"
                   "INSERT INTO tab_fmovto_ecf (cod_fcontribuinte, cod_festabelecimento, num_ecf, "
                   "dta_movto_ecf, num_fmovto_ecf, nr_seq_oper, cod_fproduto, "
                   "cod_ftipo_ativ_item, qtd_item, vlr_item, vlr_cancelado, cod_fcst_icms, "
                   "alq_icms, vlr_bc_icms, vlr_icms, cod_fcfop, cnpj_licenca) VALUES "
                   "('11222333000181', '11222333000181', %1, DATE '2024-03-05', %2, '%2', 'C01', "
                   "0, 1, %3, 0, '000', 18, %3, %3 * 0.18, 5102, '11222333000181');")
            .arg(QString::number(Ecf), QString::number(Numero), QString::number(Valor));
    };
    TesteBanco::Executar(
        QStringLiteral(
            "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, cod_ftipo_ativ_item, "
            "des_produto) VALUES ('11222333000181', 'C01', 0, 'Produto de cupom');"
            "INSERT INTO tab_fecf (cod_fcontribuinte, cod_festabelecimento, cod_fecf, "
            "dta_registro, cod_fmodelo, flg_ativo, cnpj_licenca) VALUES ('11222333000181', "
            "'11222333000181', 1, DATE '2024-01-01', '2D', 'S', '11222333000181'), "
            "('11222333000181', '11222333000181', 2, DATE '2024-01-01', '60', 'S', "
            "'11222333000181');") +
        cupom(1, 901, 100) + cupom(2, 903, 300) + cupom(7, 902, 500));
    const qint64 depois = contabil5102();
    TesteBanco::Executar(
        QStringLiteral("DELETE FROM tab_fmovto_ecf WHERE cod_fcontribuinte = '11222333000181';"
                       "DELETE FROM tab_freducaoz_old WHERE cod_fcontribuinte = '11222333000181';"
                       "DELETE FROM tab_fecf WHERE cod_fcontribuinte = '11222333000181';"
                       "DELETE FROM tab_fproduto WHERE cod_fcontribuinte = '11222333000181';"));
    // The 2D printer's and the CF-e-ECF printer's coupons, as C490 takes them; not ECF 7's.
    EXPECT_EQ(depois - antes, 40000);
}
