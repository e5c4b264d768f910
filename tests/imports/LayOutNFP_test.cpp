// The record layouts of the ECF day file, parsed without storing: the value each field gets from
// its fixed positions after the layout's conversion, and the day named by the file name.

#include <gtest/gtest.h>

#include <QDate>
#include <QVariant>
#include <functional>
#include <memory>

#include "TesteArquivoNFP.h"
#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_ImportaNFP.h"
#include "U_LayOutNFPE01.h"
#include "U_LayOutNFPE02.h"
#include "U_LayOutNFPE12.h"
#include "U_LayOutNFPE13.h"
#include "U_LayOutNFPE14.h"
#include "U_LayOutNFPE15.h"
#include "U_VorstalException.h"

namespace {

std::unique_ptr<TLayoutBase> LayoutNFPDoRegistro(const QString& Registro) {
    if (Registro == QLatin1String("E01"))
        return TLayoutBase::Criar<TLayOutNFPE01>();
    if (Registro == QLatin1String("E02"))
        return TLayoutBase::Criar<TLayOutNFPE02>();
    if (Registro == QLatin1String("E12"))
        return TLayoutBase::Criar<TLayOutNFPE12>();
    if (Registro == QLatin1String("E13"))
        return TLayoutBase::Criar<TLayOutNFPE13>();
    if (Registro == QLatin1String("E14"))
        return TLayoutBase::Criar<TLayOutNFPE14>();
    return TLayoutBase::Criar<TLayOutNFPE15>();
}

struct TCasoCampoNFP {
    const char* Descricao;
    QString Linha;
    const char* Campo;
    QVariant Esperado;  // text, number or date, read from the row the same way
};

}  // namespace

TEST(LayOutNFP, CadaCampoRecebeOValorConvertidoDasSuasPosicoes) {
    using namespace TesteArquivoNFP;
    const QString blank15 = Linha(QStringLiteral("E15"), {{47, QStringLiteral("000001")},
                                                          {176, QStringLiteral("0001500")},
                                                          {183, QStringLiteral("un ")},
                                                          {202, QStringLiteral("00000100")},
                                                          {210, QStringLiteral("00000000001990")},
                                                          {239, QStringLiteral("0000000000050")}});
    const QString e02Curto = E02().left(80);  // ends inside the name
    const TCasoCampoNFP casos[] = {
        {"gross value as text",
         Linha(QStringLiteral("E12"), {{87, QStringLiteral("00000001234567")}}), "VLR_BRUTO",
         QStringLiteral("12345,67")},
        {"grand total as text",
         Linha(QStringLiteral("E02"), {{253, QStringLiteral("000000000123456789")}}), "VLR_GT_FIN",
         QStringLiteral("1234567,89")},
        {"totalizer as text",
         E13(QStringLiteral("000120"), QStringLiteral("01T1800"), QStringLiteral("0000000020000")),
         "TOTALIZADOR", QStringLiteral("200,00")},
        {"totalizer type keeps its blanks",
         E13(QStringLiteral("000120"), QStringLiteral("Can-T"), QStringLiteral("0000000001500")),
         "TIPO_TOT", QStringLiteral("Can-T  ")},
        {"registration date", E02(), "DTA_REGISTRO", QDate(2015, 3, 1)},
        {"reduction date and counter", E12(), "DTA_REDUCAOZ", QDate(2015, 3, 15)},
        {"reduction number", E12(), "NUM_CRZ", qint64(120)},
        {"coupon date", E14(QStringLiteral("000341"), QStringLiteral("A"), QStringLiteral("1")),
         "DTA_MOVTO_ECF", QDate(2015, 3, 15)},
        {"item quantity, three implied decimals", blank15, "QTD_ITEM", 1.5},
        {"item discount, two implied decimals",
         Linha(QStringLiteral("E15"), {{194, QStringLiteral("00000250")}}), "VLR_DESCONTO", 2.5},
        {"blank discount", blank15, "VLR_DESCONTO", 0.0},
        {"surcharge", blank15, "VLR_ACRESCIMO", 1.0},
        {"item value feeds the bases too", blank15, "VLR_BC_COFINS", 19.9},
        {"cancelled value", blank15, "VLR_CANCELADO", 0.5},
        {"unit upper-cased, blank kept", blank15, "UND_MVTO_ECF", QStringLiteral("UN ")},
        {"bar code upper-cased",
         Linha(QStringLiteral("E15"), {{62, QStringLiteral("abc123        ")}}), "COD_FBARRAS",
         QStringLiteral("ABC123        ")},
        {"unit number keeps its zeros", E01(), "COD_FECF", QStringLiteral("001")},
        {"line shorter than the field", e02Curto, "NOM_ESTABELECIMENTO",
         QStringLiteral("LOJA DO ")},
        {"line ending before the field", e02Curto, "END_LOG_ESTABELECIMENTO", QVariant()},
        {"record type", E01(), "REG", QStringLiteral("E01")},
    };
    for (const TCasoCampoNFP& c : casos) {
        SCOPED_TRACE(c.Descricao);
        auto layout = LayoutNFPDoRegistro(c.Linha.left(3));
        layout->ImportarLinha(c.Linha, 1);
        TClientDataSet* ds = layout->DataSetLayOut();
        ASSERT_EQ(ds->RecordCount(), 1);
        ds->First();
        const TField* f = ds->FieldByName(QString::fromLatin1(c.Campo));
        switch (c.Esperado.typeId()) {
            case QMetaType::QDate:
                EXPECT_EQ(f->AsDate(), c.Esperado.toDate());
                break;
            case QMetaType::Double:
                EXPECT_DOUBLE_EQ(f->AsFloat(), c.Esperado.toDouble());
                break;
            case QMetaType::LongLong:
                EXPECT_EQ(f->AsInteger(), c.Esperado.toLongLong());
                break;
            case QMetaType::UnknownType:
                EXPECT_TRUE(f->IsNull() || f->AsString().isEmpty()) << f->AsString().toStdString();
                break;
            default:
                EXPECT_EQ(f->AsString().toStdString(), c.Esperado.toString().toStdString());
                break;
        }
    }
}

TEST(LayOutNFP, NumeroInvalidoRecusaALinhaSemDeixarLinha) {
    using namespace TesteArquivoNFP;
    for (const QString& linha :
         {Linha(QStringLiteral("E15"), {{176, QStringLiteral("00A1500")}}),
          Linha(QStringLiteral("E12"), {{87, QStringLiteral("0000000123X567")}})}) {
        SCOPED_TRACE(linha.left(3).toStdString());
        auto layout = LayoutNFPDoRegistro(linha.left(3));
        EXPECT_THROW(layout->ImportarLinha(linha, 7), EVorstalException);
        EXPECT_EQ(layout->DataSetLayOut()->RecordCount(), 0);
    }
}

TEST(LayOutNFP, DiaDoMovimentoVemDoNomeDoArquivo) {
    const int seculo = QDate::currentDate().year() / 100 * 100;
    EXPECT_EQ(TImportaNFP::DataDoNomeArquivo(QStringLiteral("/dados/ecf/movto.F3F")),
              QDate(seculo + 15, 3, 15));
    EXPECT_EQ(TImportaNFP::DataDoNomeArquivo(QStringLiteral("movto.1AV")),
              QDate(seculo + 31, 10, 1));
    EXPECT_EQ(TImportaNFP::DataDoNomeArquivo(QStringLiteral("movto.9c5")),
              QDate(seculo + 5, 12, 9));
    for (const char* nome : {"/dados/movto.X3F", "movto.0AF", "movto.U2F", "F3"}) {
        SCOPED_TRACE(nome);
        try {
            TImportaNFP::DataDoNomeArquivo(QString::fromLatin1(nome));
            ADD_FAILURE() << "no error";
        } catch (const EVorstalException& e) {
            const QString arquivo = QString::fromLatin1(nome).section(u'/', -1);
            EXPECT_TRUE(e.Message.contains(QStringLiteral("\"") + arquivo + QStringLiteral("\"")))
                << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(QStringLiteral("data válida")))
                << e.Message.toStdString();
        }
    }
}
