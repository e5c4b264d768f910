#pragma once

// What the tests of the XML import runs share: a taxpayer T with an establishment E of the
// logged tenant, NF-e texts written from the published 4.00 layout (own issue of E unless told),
// a scratch application folder for the daily log, a folder of XML files, the integration-log
// mirrors, and an importer set up as the import window sets it up.

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "PastaTemporaria.h"
#include "TesteXml.h"
#include "U_Aplicacao.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EspelhamentoLogLedravon.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ImportaXmlNfe.h"
#include "U_Log.h"
#include "U_Win1252.h"
#include "VariavelDeAmbiente.h"

namespace TesteImportaXml {

inline const QString kLicencaImp = QStringLiteral("41555666000193");
inline const QString kContribImp = QStringLiteral("41555666000193");
inline const QString kEstabImp = QStringLiteral("41555666000274");
// Another taxpayer of the same tenant.
inline const QString kOutroContribImp = QStringLiteral("42777888000113");
inline const QString kCpfDestinatario = QStringLiteral("12345678909");

// One product line of a fixture NF-e.
struct TItemXml {
    QString cProd;
    QString NCM = QStringLiteral("73181500");
    QString CFOP = QStringLiteral("5102");
    QString uTrib = QStringLiteral("un");
    QString vProd = QStringLiteral("100.00");
    // The ICMS group, whole.
    QString ICMS = QStringLiteral(
        "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</"
        "pICMS><vICMS>18.00</vICMS></ICMS00>");
    // The IPI group, whole ("<IPI>...</IPI>"); none when empty.
    QString IPI;
};

// An NF-e as the tests vary it.
struct TNFeXml {
    int nNF = 1;
    QString Emitente = kEstabImp;
    // 11 digits: a CPF; 14: a CNPJ.
    QString Destinatario = kCpfDestinatario;
    QDate Emissao = QDate(2024, 3, 15);
    QString tpNF = QStringLiteral("1");  // empty: element left out
    bool Protocolo = true;
    bool Assinatura = true;
    QList<TItemXml> Itens;
};

// The access key of the document: state 35, issue month, emitter, model 55, series 1, number,
// emission 1, code 1, check digit.
inline QString Chave(const TNFeXml& n) {
    const QString corpo = QStringLiteral("35") + n.Emissao.toString(QStringLiteral("yyMM")) +
                          n.Emitente + QStringLiteral("55001") +
                          QString::number(n.nNF).rightJustified(9, QLatin1Char('0')) +
                          QStringLiteral("100000001");
    return corpo + FuncoesBasicas::Modulo11(corpo);
}

inline QString TextoNFe(const TNFeXml& n) {
    const QString chave = Chave(n);
    const QString destinatario = n.Destinatario.size() == 11
                                     ? QStringLiteral("<CPF>%1</CPF>").arg(n.Destinatario)
                                     : QStringLiteral("<CNPJ>%1</CNPJ>").arg(n.Destinatario);
    QString itens;
    int nItem = 0;
    Currency total;
    for (const TItemXml& i : n.Itens) {
        ++nItem;
        total += Currency::FromString(QString(i.vProd).replace(QLatin1Char('.'), QLatin1Char(',')));
        itens += QStringLiteral(
                     "<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>SEM GTIN</cEAN><xProd>PRODUTO "
                     "%2</xProd><NCM>%3</NCM><CFOP>%4</CFOP><uCom>%5</uCom><qCom>1.0000</qCom>"
                     "<vUnCom>%6</vUnCom><vProd>%6</vProd><cEANTrib>SEM GTIN</cEANTrib><uTrib>%5"
                     "</uTrib><qTrib>1.0000</qTrib><vUnTrib>%6</vUnTrib><indTot>1</indTot></prod>"
                     "<imposto><ICMS>%7</ICMS>%8<PIS><PISAliq><CST>01</CST><vBC>%6</vBC><pPIS>1.65"
                     "</pPIS><vPIS>0.00</vPIS></PISAliq></PIS><COFINS><COFINSAliq><CST>01</CST>"
                     "<vBC>%6</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>0.00</vCOFINS></COFINSAliq>"
                     "</COFINS></imposto></det>")
                     .arg(nItem)
                     .arg(i.cProd, i.NCM, i.CFOP, i.uTrib, i.vProd, i.ICMS, i.IPI);
    }
    const QString vTotal = total.ToString().replace(QLatin1Char(','), QLatin1Char('.'));
    QString texto =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<nfeProc versao=\"4.00\" "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<NFe "
            "xmlns=\"http://www.portalfiscal.inf.br/nfe\">\n<infNFe Id=\"NFe%1\" "
            "versao=\"4.00\">\n<ide><cUF>35</cUF><cNF>00000001</cNF><natOp>VENDA</natOp><mod>55"
            "</mod><serie>1</serie><nNF>%2</nNF><dhEmi>%3T10:00:00-03:00</dhEmi>%4<idDest>1"
            "</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>%5</cDV>"
            "<tpAmb>1</tpAmb><finNFe>1</finNFe><indFinal>1</indFinal><indPres>1</indPres>"
            "<procEmi>0</procEmi><verProc>Emissor 1.0</verProc></ide>\n<emit><CNPJ>%6</CNPJ>"
            "<xNome>EMITENTE</xNome><enderEmit><xLgr>RUA A</xLgr><nro>1</nro><xBairro>CENTRO"
            "</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP>"
            "<cPais>1058</cPais><xPais>BRASIL</xPais></enderEmit><IE>111222333444</IE><CRT>3"
            "</CRT></emit>\n<dest>%7<xNome>DESTINATARIO</xNome><enderDest><xLgr>RUA B</xLgr>"
            "<nro>2</nro><xBairro>BAIRRO</xBairro><cMun>4106902</cMun><xMun>CURITIBA</xMun><UF>PR"
            "</UF><CEP>80000000</CEP><cPais>1058</cPais><xPais>BRASIL</xPais></enderDest>"
            "<indIEDest>9</indIEDest></dest>\n")
            .arg(chave, QString::number(n.nNF), n.Emissao.toString(Qt::ISODate),
                 n.tpNF.isEmpty() ? QString() : QStringLiteral("<tpNF>%1</tpNF>").arg(n.tpNF),
                 chave.right(1), n.Emitente, destinatario) +
        itens +
        QStringLiteral(
            "\n<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
            "<vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>"
            "0.00</vFCPSTRet><vProd>%1</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00"
            "</vDesc><vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS>"
            "<vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot></total>\n"
            "<transp><modFrete>9</modFrete></transp>\n</infNFe>\n")
            .arg(vTotal);
    if (n.Assinatura)
        texto += QStringLiteral(
                     "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
                     "<Reference URI=\"#NFe%1\"></Reference></SignedInfo><SignatureValue>YXNz"
                     "</SignatureValue></Signature>\n")
                     .arg(chave);
    texto += QStringLiteral("</NFe>\n");
    if (n.Protocolo)
        texto += QStringLiteral(
                     "<protNFe versao=\"4.00\"><infProt><tpAmb>1</tpAmb><chNFe>%1</chNFe>"
                     "<nProt>135240000000001</nProt><cStat>100</cStat></infProt></protNFe>\n")
                     .arg(chave);
    return texto + QStringLiteral("</nfeProc>\n");
}

// The cancellation event (110111) of a key, with the authority's reply of that status and text
// (registered and linked, 135, unless told); without a reply when Status is empty.
inline QString TextoEventoCancelamento(
    const QString& Chave, const QString& Status = QStringLiteral("135"),
    const QString& Motivo = QStringLiteral("Evento registrado e vinculado a NF-e")) {
    const QString resposta =
        Status.isEmpty()
            ? QString()
            : QStringLiteral(
                  "<retEvento versao=\"1.00\"><infEvento><tpAmb>1</tpAmb><cOrgao>35</cOrgao>"
                  "<cStat>%1</cStat><xMotivo>%2</xMotivo><chNFe>%3</chNFe><tpEvento>110111"
                  "</tpEvento><nSeqEvento>1</nSeqEvento><nProt>135240000000002</nProt>"
                  "</infEvento></retEvento>")
                  .arg(Status, Motivo, Chave);
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<procEventoNFe versao=\"1.00\" "
               "xmlns=\"http://www.portalfiscal.inf.br/nfe\"><evento versao=\"1.00\"><infEvento "
               "Id=\"ID110111%101\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>%2</CNPJ><chNFe>%1"
               "</chNFe><dhEvento>2024-03-20T15:00:00-03:00</dhEvento><tpEvento>110111</tpEvento>"
               "<nSeqEvento>1</nSeqEvento><verEvento>1.00</verEvento><detEvento versao=\"1.00\">"
               "<descEvento>Cancelamento</descEvento><nProt>135240000000001</nProt><xJust>Pedido "
               "cancelado pelo "
               "cliente</xJust></detEvento></infEvento></evento>%3</procEventoNFe>\n")
        .arg(Chave, kEstabImp, resposta);
}

// Items of the main fixture: CSOSN 102 of origin 0, and ICMS 20 with a base below the value.
inline QList<TItemXml> ItensPadrao() {
    TItemXml simples;
    simples.cProd = QStringLiteral("XP-1");
    simples.ICMS = QStringLiteral("<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>");
    TItemXml reduzido;
    reduzido.cProd = QStringLiteral("XP-2");
    reduzido.vProd = QStringLiteral("250.00");
    reduzido.ICMS = QStringLiteral(
        "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>40.00</pRedBC><vBC>150.00"
        "</vBC><pICMS>18.00</pICMS><vICMS>27.00</vICMS></ICMS20>");
    return {simples, reduzido};
}

class ImportacaoXml : public ::testing::Test {
  protected:
    ImportacaoXml() : pastaApp_("LEDRAVON_APP_DIR", app_.Caminho().toUtf8()) {}

    void SetUp() override {
        c_ = BancoEsquemaTeste::NovaConexao();
        Limpar();
        Executar(QStringLiteral(
                     "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, "
                     "cnpj_licenca) VALUES ('%1', 'T', '%2'), ('%3', 'T2', '%2') ON CONFLICT DO "
                     "NOTHING;"
                     "INSERT INTO tab_festabelecimento (cod_fcontribuinte, cod_festabelecimento) "
                     "VALUES ('%1', '%4'), ('%3', '%3') ON CONFLICT DO NOTHING")
                     .arg(kContribImp, kLicencaImp, kOutroContribImp, kEstabImp));
        TEspelhamentoLogLedravon(c_.get(), kContribImp).CriarLogTodas();
        importador_ = NovoImportador();
    }
    void TearDown() override {
        importador_.reset();
        Limpar();
        c_.reset();
    }
    void Limpar() {
        Executar(QStringLiteral(
                     "DELETE FROM tab_fdocto_fiscal_aj_icms; DELETE FROM tab_fdocto_fiscal_item;"
                     "DELETE FROM tab_fdocto_fiscal; DELETE FROM tab_fescrita_fiscal;"
                     "DELETE FROM tab_edocto_fiscal_item; DELETE FROM tab_edocto_fiscal;"
                     "DELETE FROM tab_fgtin WHERE cod_fcontribuinte IN ('%1', '%2');"
                     "DELETE FROM tab_fproduto WHERE cod_fcontribuinte IN ('%1', '%2');"
                     "DELETE FROM tab_funidade WHERE cod_fcontribuinte IN ('%1', '%2');"
                     "DELETE FROM tab_fparticipante WHERE cod_fcontribuinte IN ('%1', '%2');"
                     "DELETE FROM tab_fecf WHERE cod_fcontribuinte IN ('%1', '%2')")
                     .arg(kContribImp, kOutroContribImp));
        for (const char* t : {"tlg_fdocto_fiscal", "tlg_fdocto_fiscal_item", "tlg_fparticipante",
                              "tlg_fproduto", "tlg_funidade", "tlg_fgtin"})
            if (c_->TabelaExiste(QLatin1String(t)))
                Executar(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }
    std::unique_ptr<TImportaXmlNfe> NovoImportador() {
        auto i = std::make_unique<TImportaXmlNfe>(c_.get());
        i->SetCnpjLicenca(kLicencaImp);
        i->SetContribuinte(kContribImp);
        i->CarregarEstabelecimentos();
        i->SetDT_Padrao(TDateTime::FromQDate(QDate(2024, 3, 31)));
        i->CriarDataSetDataMaxMin();
        return i;
    }

    void Executar(const QString& sql) { BancoEsquemaTeste::Executar(*c_, sql); }
    // Runs the migration db/<arquivo> of the source tree again, as an upgrade runs it.
    void Aplicar(const char* arquivo) {
        if (c_->InTransaction())
            c_->CommitTransaction();
        QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/db/") + QLatin1String(arquivo));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << arquivo;
        c_->ExecutarScript(QString::fromUtf8(f.readAll()));
    }
    QString Valor(const QString& sql) { return BancoEsquemaTeste::Valor(*c_, sql); }
    int Contar(const QString& tabela, const QString& condicao = QStringLiteral("true")) {
        return Valor(QStringLiteral("select count(*) from %1 where %2").arg(tabela, condicao))
            .toInt();
    }
    QStringList Coluna(const QString& sql) {
        TClientDataSet ds;
        c_->AbrirSQL(sql, ds);
        QStringList r;
        for (ds.First(); !ds.Eof(); ds.Next())
            r << (ds.Fields(0)->IsNull() ? QStringLiteral("<nulo>") : ds.Fields(0)->AsString());
        return r;
    }

    // Writes a file into the folder (a subfolder of the scratch folder when given).
    QString GravarXml(const QString& Nome, const QString& Texto,
                      const QString& Subpasta = QString()) {
        const QString pasta = Subpasta.isEmpty() ? Pasta() : Pasta() + Subpasta + QLatin1Char('/');
        QDir().mkpath(pasta);
        QFile f(pasta + Nome);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Texto.toUtf8());
        return f.fileName();
    }
    QString Pasta() const { return xml_.Caminho(); }
    bool Existe(const QString& Relativo) const { return QFile::exists(Pasta() + Relativo); }
    // The lines of a text file, Windows-1252 with CR LF.
    static QStringList Linhas(const QString& Caminho) {
        QFile f(Caminho);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return Win1252::Decodificar(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    QStringList LinhasLog(const QString& Relativo) const { return Linhas(Pasta() + Relativo); }
    static QStringList LogDoDia() {
        return Linhas(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
    }
    // What a folder run left, to compare two runs of the same folder: its files and subfolders
    // (relative paths, sorted), each outcome file's lines after it, and the day-log lines from
    // Desde on, without their times; the stored documents with their item counts, the
    // participants and the staged documents.
    QStringList RetratoDaPasta(qsizetype Desde) {
        QStringList r;
        QStringList caminhos;
        QDirIterator it(Pasta(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            caminhos << QDir(Pasta()).relativeFilePath(it.next());
        caminhos.sort();
        for (const QString& c : caminhos) {
            r << c;
            if (c.endsWith(QLatin1String(".txt")))
                for (const QString& l : LinhasLog(c))
                    r << c + QStringLiteral(": ") + SemHora(l);
        }
        for (const QString& l : LogDoDia().mid(Desde))
            r << QStringLiteral("log: ") + SemHora(l);
        r << Coluna(QStringLiteral(
            "select concat_ws('|', d.chv_nfe, d.cod_fsituacao, d.flg_docto_fiscal, "
            "d.cod_fparticipante, d.vlr_docto_fiscal, (select count(*) from "
            "tab_fdocto_fiscal_item i where i.cod_fdocto_fiscal = d.cod_fdocto_fiscal)) from "
            "tab_fdocto_fiscal d order by d.chv_nfe"));
        r << Coluna(
            QStringLiteral("select concat_ws('|', cod_fparticipante, nom_participante) "
                           "from tab_fparticipante order by 1"));
        r << Coluna(QStringLiteral(
            "select concat_ws('|', chv_nfe, cod_fsituacao) from tab_edocto_fiscal order by 1"));
        return r;
    }
    static QString SemHora(const QString& Linha) {
        static const QRegularExpression hora(QStringLiteral("^\\[\\d\\d:\\d\\d:\\d\\d[^\\]]*\\]"));
        return QString(Linha).remove(hora);
    }

    PastaTemporaria app_;
    VariavelDeAmbiente pastaApp_;
    PastaTemporaria xml_;
    std::unique_ptr<TConexaoServidor> c_;
    std::unique_ptr<TImportaXmlNfe> importador_;
};

}  // namespace TesteImportaXml
