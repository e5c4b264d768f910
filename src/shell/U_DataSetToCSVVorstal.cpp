/*
 * Turns the rows of a dataset into a text file of separated values, either block by block
 * (Exportar) or as one string (ExportarStringBuilder). Both paths check the attributes first,
 * build the caption line, walk the dataset from its first row and append each row through the same
 * routine. The text then goes to a file object that encodes it and puts it in place only when
 * Concluir is called, so an exception on the way leaves the target as it was.
 */
#include "U_DataSetToCSVVorstal.h"

#include <QSaveFile>
#include <algorithm>
#include <stdexcept>

#include "U_ClientDataSet.h"
#include "U_ControlesDesativados.h"
#include "U_Win1252.h"

namespace {

const QString kFimLinha = QStringLiteral("\r\n");
// Text gathered before it is encoded and handed to the file.
constexpr qsizetype kTamanhoBloco = 64 * 1024;

[[noreturn]] void Falhar(const QString& mensagem) {
    throw std::runtime_error(mensagem.toStdString());
}

// The file under a temporary name beside the target, renamed over it by Concluir.
class TArquivoDestino {
  public:
    explicit TArquivoDestino(const QString& caminho, bool utf8 = false)
        : arquivo_(caminho), utf8_(utf8) {
        // Where no temporary file can be made beside the target, open() fails instead of writing
        // straight over the target.
        arquivo_.setDirectWriteFallback(false);
        if (!arquivo_.open(QIODevice::WriteOnly))
            Falhar(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                       .arg(caminho, arquivo_.errorString()));
        if (utf8_)
            arquivo_.write("\xEF\xBB\xBF");
    }
    void Gravar(const QString& texto) {
        const QByteArray bytes = utf8_ ? texto.toUtf8() : Win1252::Codificar(texto);
        if (arquivo_.write(bytes) != bytes.size())
            Falhar(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2")
                       .arg(arquivo_.fileName(), arquivo_.errorString()));
    }
    void Concluir() {
        if (!arquivo_.commit())
            Falhar(QStringLiteral("Erro ao gravar o arquivo \"%1\": %2")
                       .arg(arquivo_.fileName(), arquivo_.errorString()));
    }

  private:
    QSaveFile arquivo_;  // dropped, temporary file and all, unless committed
    bool utf8_;
};

}  // namespace

TDataSetToCSVVorstal::TDataSetToCSVVorstal(QObject* AOwner) : QObject(AOwner) {}

// A missing dataset is not an error here: TemCampos handles it, and each export decides what to do
// then.
void TDataSetToCSVVorstal::VerificarAtributos() const {
    if (pathDestino_.isEmpty())
        Falhar(QStringLiteral("O Atributo PathDestino é de preenchimento Obrigatório"));
    if (separador_.isEmpty())
        Falhar(QStringLiteral("O Atributo CaractereSeparador é de preenchimento Obrigatório"));
}

bool TDataSetToCSVVorstal::TemCampos() const {
    return dataSet_ && dataSet_->FieldCount() > 0;
}

QString TDataSetToCSVVorstal::LinhaCabecalho() const {
    QString linha;
    for (int i = 0; i < dataSet_->FieldCount(); ++i)
        linha += dataSet_->Fields(i)->DisplayLabel() + separador_;
    return linha + kFimLinha;
}

// Needs a non-empty separator, which VerificarAtributos ensures, because at(0) is read. With ";"
// the value a;b "c" becomes "a;b ""c""" when aspas_ is set, and a b "c" when it is not.
void TDataSetToCSVVorstal::AcrescentarLinhaAtual(QString& destino) const {
    const QChar separador = separador_.at(0);
    const auto especial = [separador](QChar c) {
        return c == separador || c == u'\r' || c == u'\n';
    };
    for (int i = 0; i < dataSet_->FieldCount(); ++i) {
        QString valor = dataSet_->Fields(i)->AsString();
        // Most values hold nothing to change: one reading of them, and the text as it is.
        const bool muda = std::any_of(valor.cbegin(), valor.cend(), [&](QChar c) {
            return especial(c) || (aspas_ && c == u'"');
        });
        if (muda && aspas_) {
            valor.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            destino += QLatin1Char('"');
            destino += valor;
            destino += QLatin1Char('"');
        } else if (muda) {
            // Replaced character by character, so a CR LF pair turns into two blanks.
            for (QChar& c : valor)
                if (especial(c))
                    c = u' ';
            destino += valor;
        } else {
            destino += valor;
        }
        destino += separador;
    }
    destino += kFimLinha;
}

void TDataSetToCSVVorstal::Exportar() {
    VerificarAtributos();
    if (!TemCampos())
        return;
    TArquivoDestino arquivo(pathDestino_, utf8_);
    TControlesDesativados controles(*dataSet_);
    QString bloco = LinhaCabecalho();
    // The margin leaves room for the row that crosses the limit, since the size is tested only
    // after a whole row is appended.
    bloco.reserve(kTamanhoBloco + 4096);
    for (dataSet_->First(); !dataSet_->Eof(); dataSet_->Next()) {
        AcrescentarLinhaAtual(bloco);
        if (bloco.size() >= kTamanhoBloco) {
            arquivo.Gravar(bloco);
            // resize(0) keeps the reserved memory for the next block, which clear() would release.
            bloco.resize(0);
        }
    }
    // Writes what is left below the limit; for a dataset without rows this is the caption line
    // alone.
    arquivo.Gravar(bloco);
    arquivo.Concluir();
}

// The text is complete before the file is opened, so a failure while reading rows creates no file
// at all.
void TDataSetToCSVVorstal::ExportarStringBuilder() {
    VerificarAtributos();
    QString texto;
    if (TemCampos()) {
        TControlesDesativados controles(*dataSet_);
        texto = LinhaCabecalho();
        for (dataSet_->First(); !dataSet_->Eof(); dataSet_->Next())
            AcrescentarLinhaAtual(texto);
    }
    // Saved as one item of a list of lines: the item's own line break follows it.
    texto += kFimLinha;
    TArquivoDestino arquivo(pathDestino_);
    arquivo.Gravar(texto);
    arquivo.Concluir();
}
