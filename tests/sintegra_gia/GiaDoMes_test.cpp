// The GIA of a month as the books and the EFD hold it: every document's accounting value split
// into base, exempt and other (a freight bill taken without credit keeps its value), each
// document in the month of the books and the EFD (an own exit issued on the 31st and leaving on
// the 1st is the month of its issue), every interstate CR10 with CR14 rows adding up to it; and
// the states' GIA codes as a new database holds them.

#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "TesteGIA.h"
#include "U_ClientDataSet.h"
#include "U_Field.h"

namespace {

// A freight bill (CT-e) received in March from the São Paulo client, one item of CFOP 1353.
QString ConhecimentoGia(int Numero, const char* Valor, const char* Base, const char* Icms,
                        const char* Cst) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, cod_fdocto_ex,"
               " flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, flg_ind_oper,"
               " flg_emitente, cod_fmodelo, cod_fsituacao, num_docto_ex, dta_docto_ex,"
               " dta_ent_sai_aquis_serv, vlr_docto_ex, cnpj_licenca) VALUES ('11222333000181',"
               " '11222333000181', %1, '4', '33444555000166', 'LEDRAVON01', 1, '0', '1', '57',"
               " '00', %1, DATE '2024-03-09', DATE '2024-03-10', %2, '11222333000181');"
               "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento,"
               " cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita,"
               " cod_fdocto_ex_item, cod_fcst_icms, cod_fcfop, vlr_item, vlr_base_calc_icms,"
               " alq_icms, vlr_icms, cnpj_licenca) VALUES ('11222333000181', '11222333000181', %1,"
               " '4', '33444555000166', 'LEDRAVON01', 1, 1, '%5', 1353, %2, %3, 12, %4,"
               " '11222333000181');")
        .arg(QString::number(Numero), QLatin1String(Valor), QLatin1String(Base),
             QLatin1String(Icms), QLatin1String(Cst));
}

// An own exit of one item to the participant, issued and leaving on the dates given.
QString SaidaGia(int Numero, const char* Participante, const char* Emissao, const char* Saida,
                 int Cfop, const char* Valor) {
    return QStringLiteral(
               "INSERT INTO tab_fdocto_fiscal (cod_fcontribuinte, cod_festabelecimento,"
               " cod_fdocto_fiscal, flg_docto_fiscal, flg_emitente, cod_fparticipante, cod_fmodelo,"
               " cod_fsituacao, num_serie, num_docto_fiscal, dta_docto_fiscal,"
               " dta_ent_sai_exec_serv, vlr_docto_fiscal, cod_fsistema, chv_escrita,"
               " flg_docto_extemporaneo, cnpj_licenca) VALUES ('11222333000181', '11222333000181',"
               " %1, '3', '0', '%2', '55', '00', '1', %1, DATE '%3', DATE '%4', %6, 'LEDRAVON01', "
               "1,"
               " 'N', '11222333000181');"
               "INSERT INTO tab_fdocto_fiscal_item (cod_fcontribuinte, cod_festabelecimento,"
               " cod_fdocto_fiscal, flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita,"
               " cod_fdocto_fiscal_item, qtd_item, vlr_item, cod_fcst_icms, cod_fcfop,"
               " vlr_base_calc_icms, alq_icms, vlr_icms, vlr_icms_st, vlr_icms_outros,"
               " vlr_icms_isentos, vlr_ipi) VALUES ('11222333000181', '11222333000181', %1, '3',"
               " '%2', 'LEDRAVON01', 1, 1, 1, %6, '000', %5, %6, 12, round(%6 * 0.12, 2), 0, 0, 0,"
               " 0);")
        .arg(QString::number(Numero), QLatin1String(Participante), QLatin1String(Emissao),
             QLatin1String(Saida), QString::number(Cfop), QLatin1String(Valor));
}

// An amount of a line in the GIA's fifteen digits ("230,00" → "000000000023000").
QString ValorGia(const char* Texto) {
    return QString::fromLatin1(Texto).remove(u',').rightJustified(15, u'0');
}

// The CR10 line of the CFOP, empty when there is none.
QString LinhaCR10(const QStringList& Linhas, const char* Cfop) {
    for (const QString& l : Linhas)
        if (l.startsWith(QStringLiteral("10") + QLatin1String(Cfop) + QStringLiteral("00")))
            return l;
    return QString();
}

// The CR14 lines that follow the CR10 of the CFOP.
QStringList LinhasCR14(const QStringList& Linhas, const char* Cfop) {
    QStringList r;
    const qsizetype i = Linhas.indexOf(LinhaCR10(Linhas, Cfop));
    for (qsizetype j = i + 1; i >= 0 && j < Linhas.size() && !Linhas[j].startsWith(u"10"); ++j)
        if (Linhas[j].startsWith(u"14"))
            r << Linhas[j];
    return r;
}

qint64 CentavosGia(const QString& Linha, int Inicio) {
    return Linha.mid(Inicio, 15).toLongLong();
}

}  // namespace

class GiaDoMes : public TesteGIA {
  protected:
    void TearDown() override {
        TesteBanco::Executar(QStringLiteral(
            "DELETE FROM tab_fdocto_ex_item WHERE cod_fcontribuinte = '11222333000181';"
            "DELETE FROM tab_fdocto_ex WHERE cod_fcontribuinte = '11222333000181';"
            "UPDATE tab_fuf SET cod_fuf_gia = '17' WHERE cod_fuf = 'PR'"));
        TesteGIA::TearDown();
    }
};

TEST_F(GiaDoMes, ValorContabilDeCadaDocumentoNoMesDoLivro) {
    TesteBanco::Executar(
        ConhecimentoGia(1, "150.00", "150.00", "18.00", "000") +
        ConhecimentoGia(2, "80.00", "0", "0", "090") +
        SaidaGia(6, "44555666000177", "2024-03-31", "2024-04-01", 6102, "400.00") +
        SaidaGia(7, "33444555000166", "2024-04-10", "2024-04-10", 5102, "50.00") +
        QStringLiteral(
            "INSERT INTO tab_ficms_apur (cod_fcontribuinte, cod_festabelecimento,"
            " dta_ini_escrita, dta_fim_escrita, vlr_sld_credor_ant, cnpj_licenca) VALUES"
            " ('11222333000181', '11222333000181', DATE '2024-04-01', DATE '2024-04-30', 0,"
            " '11222333000181')"));
    const QStringList marco = Exportar();
    ASSERT_FALSE(marco.isEmpty()) << exp_->MsgErro.toStdString();

    // The freight bill without credit keeps its value under OUTRAS: 150,00 + 80,00.
    const QString cr1353 = LinhaCR10(marco, "1353");
    ASSERT_FALSE(cr1353.isEmpty());
    EXPECT_EQ(cr1353.mid(8, 15), ValorGia("230,00"));
    EXPECT_EQ(cr1353.mid(23, 15), ValorGia("150,00"));
    EXPECT_EQ(cr1353.mid(38, 15), ValorGia("18,00"));
    EXPECT_EQ(cr1353.mid(68, 15), ValorGia("80,00"));

    // The exit issued on 31/03 is March's: 200,00 + 300,00 + 407,50 + 400,00, and the CR14 rows
    // (Minas Gerais 200,00 + 400,00, Rio de Janeiro, Amazonas) add up to the CR10.
    const QString cr6102 = LinhaCR10(marco, "6102");
    ASSERT_FALSE(cr6102.isEmpty());
    EXPECT_EQ(cr6102.mid(8, 15), ValorGia("1307,50"));
    const QStringList cr14 = LinhasCR14(marco, "6102");
    ASSERT_EQ(cr14.size(), 3);
    EXPECT_EQ(cr6102.mid(143, 4), QStringLiteral("0003"));
    qint64 soma = 0;
    for (const QString& l : cr14)
        soma += CentavosGia(l, 4) + CentavosGia(l, 34);
    EXPECT_EQ(soma, CentavosGia(cr6102, 8));
    EXPECT_EQ(cr14[1].mid(2, 2), QStringLiteral("14"));
    EXPECT_EQ(cr14[1].mid(4, 15), ValorGia("600,00"));

    // April holds its own sale alone: nothing of the exit issued in March.
    const QStringList abril =
        Exportar(QStringLiteral("202404"), QStringLiteral("01"), QDate(2024, 4, 1));
    ASSERT_FALSE(abril.isEmpty()) << exp_->MsgErro.toStdString();
    EXPECT_TRUE(LinhaCR10(abril, "6102").isEmpty());
    EXPECT_TRUE(DoTipo(abril, "14").isEmpty());
    EXPECT_EQ(LinhaCR10(abril, "5102").mid(8, 15), ValorGia("50,00"));
}

TEST_F(GiaDoMes, GiaEstadosDeFabrica) {
    // Every state has its GIA code out of the box, as the GIA's table numbers them.
    TClientDataSet codigos;
    c_->AbrirSQL(QStringLiteral("SELECT cod_fuf, cod_fuf_gia FROM tab_fuf ORDER BY cod_fuf"),
                 codigos);
    ASSERT_EQ(codigos.RecordCount(), 27);
    const QMap<QString, QString> esperados = {
        {QStringLiteral("AC"), QStringLiteral("01")}, {QStringLiteral("BA"), QStringLiteral("05")},
        {QStringLiteral("DF"), QStringLiteral("07")}, {QStringLiteral("GO"), QStringLiteral("10")},
        {QStringLiteral("MS"), QStringLiteral("28")}, {QStringLiteral("PR"), QStringLiteral("17")},
        {QStringLiteral("RS"), QStringLiteral("21")}, {QStringLiteral("SP"), QStringLiteral("26")},
        {QStringLiteral("TO"), QStringLiteral("29")}};
    QSet<QString> vistos;
    for (codigos.First(); !codigos.Eof(); codigos.Next()) {
        const QString uf = codigos.FieldByName(QStringLiteral("cod_fuf"))->AsString();
        const QString codigo = codigos.FieldByName(QStringLiteral("cod_fuf_gia"))->AsString();
        EXPECT_EQ(codigo.size(), 2) << uf.toStdString();
        EXPECT_FALSE(vistos.contains(codigo)) << uf.toStdString();
        vistos.insert(codigo);
        if (esperados.contains(uf)) {
            EXPECT_EQ(codigo, esperados.value(uf)) << uf.toStdString();
        }
    }

    // A sale to Paraná, whose code the fixture does not set, gets its CR14.
    TesteBanco::Executar(
        QStringLiteral("INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante,"
                       " nom_participante, cod_fmunicipio, cnpj_licenca) VALUES ('11222333000181',"
                       " '77888999000100', 'Cliente PR', 4106902, '11222333000181');") +
        SaidaGia(8, "77888999000100", "2024-03-20", "2024-03-20", 6102, "100.00"));
    const QStringList cr14 = LinhasCR14(Exportar(), "6102");
    ASSERT_EQ(cr14.size(), 4);
    EXPECT_EQ(cr14[2].mid(2, 2), QStringLiteral("17"));
    EXPECT_EQ(cr14[2].mid(4, 15), ValorGia("100,00"));

    // Without Paraná's code the request is refused naming the state, and no file is kept.
    TesteBanco::Executar(
        QStringLiteral("UPDATE tab_fuf SET cod_fuf_gia = NULL WHERE cod_fuf = 'PR'"));
    ASSERT_TRUE(QFile::remove(exp_->CaminhoCompleto()));
    EXPECT_TRUE(Exportar().isEmpty());
    EXPECT_FALSE(exp_->Gerou);
    EXPECT_TRUE(exp_->MsgErro.contains(QStringLiteral("PR (Paraná)")))
        << exp_->MsgErro.toStdString();
}
