#pragma once

// What the CT-e and CF-e import tests share: the indented fixture files of dados/ (a CT-e in
// cteProc, a CF-e SAT sale with its items and a CF-e SAT cancellation) filled in by token, the
// access keys of both, and the cleaning of the tables those imports write.

#include <QFile>
#include <QMap>

#include "CaminhosTeste.h"
#include "TesteImportaXml.h"

namespace TesteCTeCFe {

using namespace TesteImportaXml;

// The carrier that has its freight credential and an earlier booked CT-e.
inline const QString kTransportadorCTe = QStringLiteral("12345678000195");
inline const QString kOutroTransportadorCTe = QStringLiteral("23456789000195");
inline const QString kForaDoContribuinte = QStringLiteral("99888777000100");

// A fixture file with its {{TOKEN}}s replaced.
inline QString Modelo(const char* Nome, const QMap<QString, QString>& Valores) {
    QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/tests/xml_import/dados/") +
            QString::fromUtf8(Nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << Nome;
    QString texto = QString::fromUtf8(f.readAll());
    for (auto i = Valores.cbegin(); i != Valores.cend(); ++i)
        texto.replace(QStringLiteral("{{") + i.key() + QStringLiteral("}}"), i.value());
    return texto;
}

inline QString ComDigito(const QString& Corpo) {
    return Corpo + FuncoesBasicas::Modulo11(Corpo);
}

struct TCTeXml {
    int nCT = 123;
    QString Transportador = kTransportadorCTe;
    QString NomeTransportador = QStringLiteral("TRANSPORTADORA S");
    QString Remetente = kEstabImp;
    QString Destinatario = kForaDoContribuinte;
    QString CFOP = QStringLiteral("5353");
    // Who takes the service: 0 the sender, 3 the addressee, 1, 2 and 4 others.
    QString Toma = QStringLiteral("0");
    QDate Emissao = QDate(2015, 3, 15);
};

// State 35, the issue month, the carrier, model 57, series 1, the number, emission 1, code 123
// and the check digit: 44 digits.
inline QString ChaveCTe(const TCTeXml& c) {
    return ComDigito(QStringLiteral("35") + c.Emissao.toString(QStringLiteral("yyMM")) +
                     c.Transportador + QStringLiteral("57001") +
                     QString::number(c.nCT).rightJustified(9, QLatin1Char('0')) +
                     QStringLiteral("100000123"));
}

// Two NF-e of the carried goods.
inline QString ChaveNFeCarga(int n) {
    return ComDigito(QStringLiteral("35150341555666000274550010000") +
                     QString::number(n).rightJustified(5, QLatin1Char('0')) +
                     QStringLiteral("100000001"));
}

inline QString TextoCTe(const TCTeXml& c) {
    const QString chave = ChaveCTe(c);
    return Modelo("cte_frete.xml", {{QStringLiteral("CHAVE"), chave},
                                    {QStringLiteral("DV"), chave.right(1)},
                                    {QStringLiteral("NCT"), QString::number(c.nCT)},
                                    {QStringLiteral("CFOP"), c.CFOP},
                                    {QStringLiteral("TOMA"), c.Toma},
                                    {QStringLiteral("TRANSPORTADOR"), c.Transportador},
                                    {QStringLiteral("NOME_TRANSPORTADOR"), c.NomeTransportador},
                                    {QStringLiteral("REMETENTE"), c.Remetente},
                                    {QStringLiteral("DESTINATARIO"), c.Destinatario},
                                    {QStringLiteral("NFE1"), ChaveNFeCarga(1)},
                                    {QStringLiteral("NFE2"), ChaveNFeCarga(2)},
                                    {QStringLiteral("EMISSAO"), c.Emissao.toString(Qt::ISODate)}});
}

// Carrier S of the CT-e with its freight credential (its code "01_Frete" is product FRETE,
// activity 9) and a CT-e booked a month ago for establishment E (supplier CFOP 5353 and CST
// 000, freight nature 0, PIS/COFINS CST 50), whose entry taxation the next CT-e follows.
inline QString TransportadorComCredencialCTe() {
    return QStringLiteral(
               "INSERT INTO tab_funidade (cod_fcontribuinte, cod_funidade, des_unidade, "
               "cnpj_licenca) VALUES ('%1', 'UN', 'Unidade', '%2') ON CONFLICT DO NOTHING;"
               "INSERT INTO tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cnpj_licenca) VALUES ('%1', '%3', 'NOME ANTIGO', '%2');"
               "INSERT INTO tab_fproduto (cod_fcontribuinte, cod_fproduto, des_produto, "
               "und_produto, cod_ftipo_ativ_item, cnpj_licenca) VALUES ('%1', 'FRETE', "
               "'Frete sobre compras', 'UN', 9, '%2');"
               "INSERT INTO tab_fcredencial_produto (chv_credencial_produto, "
               "cod_fcontribuinte, cod_ftipo_ativ_item, cod_fproduto, cod_fparticipante, "
               "cod_eproduto, cod_credencial, cnpj_licenca) VALUES ('x', '%1', 9, 'FRETE', "
               "'%3', '01_Frete', nextval('seq_fcredencial_produto'), '%2');"
               "INSERT INTO tab_fdocto_ex (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "dta_docto_ex, dta_ent_sai_aquis_serv, cnpj_licenca) VALUES ('%1', '%4', "
               "900001, '6', '%3', 'LEDRAVON01', 201501, current_date - 30, "
               "current_date - 30, '%2');"
               "INSERT INTO tab_fdocto_ex_item (cod_fcontribuinte, cod_festabelecimento, "
               "cod_fdocto_ex, flg_docto_ex, cod_fparticipante, cod_fsistema, chv_escrita, "
               "cod_fdocto_ex_item, cod_fproduto, cod_ftipo_ativ_item, cod_fcfop, "
               "cod_fcst_icms, cod_fcfop_dif, cod_fcst_icms_dif, flg_nat_frete, "
               "cod_fcst_pis, alq_pis, cod_fcst_cofins, alq_cofins, und_item, cod_fnat_bc_cred, "
               "cnpj_licenca) "
               "VALUES ('%1', '%4', 900001, '6', '%3', 'LEDRAVON01', 201501, 1, 'FRETE', 9, "
               "1353, '090', 5353, '000', '0', 50, 1.65, 50, 7.6, 'UN', 7, '%2')")
        .arg(kContribImp, kLicencaImp, kTransportadorCTe, kEstabImp);
}

// One item of a CF-e: its ICMS group whole.
struct TItemCFe {
    QString cProd;
    QString cEAN;
    QString ICMS;
    QString vItem = QStringLiteral("10.00");
    QString qCom = QStringLiteral("1.0000");
    QString vPIS = QStringLiteral("0.17");
    QString NCM = QStringLiteral("22021000");
    // The PISST and COFINSST groups, whole, after the item's COFINS.
    QString ST;
};

struct TCFeXml {
    int nCFe = 4321;
    QString Emitente = kEstabImp;
    QString Caixa = QStringLiteral("012");
    QDate Emissao = QDate(2024, 3, 3);
    QList<TItemCFe> Itens;
    // The coupon's ICMS total (ICMSTot/vICMS).
    QString vICMS = QStringLiteral("3.60");
};

inline QString ChaveCFe(const TCFeXml& c, int cNF = 111111) {
    return ComDigito(QStringLiteral("35") + c.Emissao.toString(QStringLiteral("yyMM")) +
                     c.Emitente + QStringLiteral("59900001234") +
                     QString::number(c.nCFe).rightJustified(6, QLatin1Char('0')) +
                     QString::number(cNF));
}

inline QString TextoCFe(const TCFeXml& c) {
    QString itens;
    double total = 0;
    for (int i = 0; i < c.Itens.size(); ++i) {
        const TItemCFe& item = c.Itens[i];
        total += item.vItem.toDouble();
        itens += Modelo("cfe_item.xml", {{QStringLiteral("NITEM"), QString::number(i + 1)},
                                         {QStringLiteral("CPROD"), item.cProd},
                                         {QStringLiteral("CEAN"), item.cEAN},
                                         {QStringLiteral("NCM"), item.NCM},
                                         {QStringLiteral("QCOM"), item.qCom},
                                         {QStringLiteral("VITEM"), item.vItem},
                                         {QStringLiteral("VPIS"), item.vPIS},
                                         {QStringLiteral("ICMS"), item.ICMS},
                                         {QStringLiteral("ST"), item.ST}});
    }
    const QString chave = ChaveCFe(c);
    return Modelo("cfe_venda.xml",
                  {{QStringLiteral("CHAVE"), chave},
                   {QStringLiteral("DV"), chave.right(1)},
                   {QStringLiteral("CNF"), QStringLiteral("111111")},
                   {QStringLiteral("NCFE"), QString::number(c.nCFe)},
                   {QStringLiteral("DEMI"), c.Emissao.toString(QStringLiteral("yyyyMMdd"))},
                   {QStringLiteral("CAIXA"), c.Caixa},
                   {QStringLiteral("EMITENTE"), c.Emitente},
                   {QStringLiteral("ITENS"), itens},
                   {QStringLiteral("VICMS"), c.vICMS},
                   {QStringLiteral("TOTAL"), QString::number(total, 'f', 2)}});
}

// The cancellation of a sale: a coupon of its own (number nCFe + 1) naming the sale in chCanc.
inline QString TextoCancelamentoCFe(const TCFeXml& Venda) {
    TCFeXml canc = Venda;
    canc.nCFe = Venda.nCFe + 1;
    const QString chave = ChaveCFe(canc, 222222);
    return Modelo("cfe_cancelamento.xml",
                  {{QStringLiteral("CHAVE"), chave},
                   {QStringLiteral("CANCELADA"), ChaveCFe(Venda)},
                   {QStringLiteral("DV"), chave.right(1)},
                   {QStringLiteral("CNF"), QStringLiteral("222222")},
                   {QStringLiteral("NCFE"), QString::number(canc.nCFe)},
                   {QStringLiteral("DEMI"), Venda.Emissao.toString(QStringLiteral("yyyyMMdd"))},
                   {QStringLiteral("CAIXA"), Venda.Caixa},
                   {QStringLiteral("EMITENTE"), Venda.Emitente},
                   {QStringLiteral("TOTAL"), QStringLiteral("30.00")}});
}

class ImportacaoCTeCFe : public ImportacaoXml {
  protected:
    void SetUp() override {
        ImportacaoXml::SetUp();
        LimparCTeCFe();
    }
    void TearDown() override {
        LimparCTeCFe();
        ImportacaoXml::TearDown();
    }
    void LimparCTeCFe() {
        Executar(QStringLiteral(
                     "DELETE FROM tab_fdocto_fiscal_aj_icms; DELETE FROM tab_fdocto_fiscal_item;"
                     "DELETE FROM tab_fdocto_fiscal; DELETE FROM tab_fescrita_fiscal;"
                     "DELETE FROM tab_fdocto_ex_cte_nfe; DELETE FROM tab_fdocto_ex_aj_icms;"
                     "DELETE FROM tab_fdocto_ex_item; DELETE FROM tab_fdocto_ex;"
                     "DELETE FROM tab_edocto_ex_cte_nfe; DELETE FROM tab_edocto_fiscal_item;"
                     "DELETE FROM tab_edocto_fiscal; DELETE FROM tab_fcredencial_produto;"
                     "DELETE FROM tab_fmovto_ecf WHERE cod_fcontribuinte = '%1';"
                     "DELETE FROM tab_fgtin WHERE cod_fcontribuinte = '%1';"
                     "DELETE FROM tab_fproduto WHERE cod_fcontribuinte = '%1';"
                     "DELETE FROM tab_fecf WHERE cod_fcontribuinte = '%1';"
                     "DELETE FROM tab_fparticipante WHERE cod_fcontribuinte = '%1'")
                     .arg(kContribImp));
        for (const char* t : {"tlg_fmovto_ecf", "tlg_edocto_fiscal", "tlg_edocto_fiscal_item"})
            if (c_->TabelaExiste(QLatin1String(t)))
                Executar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
};

}  // namespace TesteCTeCFe
