#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <vector>

#include "U_DocumentosFiscais.h"
#include "U_Field.h"
#include "U_TiposBasicos.h"

class QIODevice;
class TClientDataSet;

// A one-character text (the delimiter of Split and SubListaAVersusListaB); only its first
// character counts.
using Tstr1 = QString;

// The description of one field of an in-memory dataset (CriaDataSet).
struct TFieldRec {
    QString FieldName;
    int Size = 0;
    TFieldType DataType = ftUnknown;
    int Precision = 0;

    void SetFieldRec(const QString& AFieldName, int ASize, TFieldType ADataType, int APrecision) {
        FieldName = AFieldName;
        Size = ASize;
        DataType = ADataType;
        Precision = APrecision;
    }
};
using TArrayFields = std::vector<TFieldRec>;

// File attributes. Only read-only has a meaning on this platform; hidden and system are accepted
// and ignored.
enum TAtributoArq {
    aNada,
    aSomenteLeitura,
    aOculto,
    aSomenteLeituraOculto,
    aSistema,
    aSomenteLeituraSistema,
    aSomenteLeituraOcultoSistema
};

// Picture formats.
enum TbasFormatImage { ftiBitmap, ftiJPeg, ftiIcon, ftiMetafile };

// What needs windows, pictures or the desktop. The user interface installs these handlers when
// it starts; the core library itself links no GUI code. Pictures travel as QVariant (holding a
// QImage or QPixmap).
struct TGanchosInterface {
    // A top-level window with this class (object class name) and this title exists; an empty
    // text matches any.
    std::function<bool(const QString& Classe, const QString& Janela)> JanelaExiste;
    // Opens a document or web address with the desktop's default program.
    std::function<bool(const QString& Endereco)> AbrirEndereco;
    // The system's default beep.
    std::function<void()> Bipe;
    // The picture's graphic as it saves itself (its own format).
    std::function<QByteArray(const QVariant& Imagem)> ImagemParaBytes;
    // A new picture of the given format read from the bytes.
    std::function<QVariant(const QByteArray& Bytes, TbasFormatImage Formato)> BytesParaImagem;
};

// The system's toolbox: class operations only, never instantiated. The checks of document numbers
// and fiscal codes come from TDocumentosFiscais.
class FuncoesBasicas : public TDocumentosFiscais {
  public:
    FuncoesBasicas() = delete;

    // ---- Text -------------------------------------------------------------------------------

    // Pads Texto to Tamanho characters with CaracPreenchimento (a blank when it is the null
    // character): on the left when Orientacao is 'E', on the right otherwise. A longer text is
    // cut to its first Tamanho characters.
    static QString PreencheCaractere(const QString& Texto, QChar Orientacao,
                                     QChar CaracPreenchimento, int Tamanho);
    // Same, the characters given as texts (their first character; an empty text is the null
    // character).
    static QString PreencheCaractere(const QString& Texto, const QString& Orientacao,
                                     const QString& CaracPreenchimento, int Tamanho);
    // Valor padded with the first character of Caracter up to Quantidade characters, on the left
    // when Posicao is "E", on the right otherwise; a longer Valor is returned whole.
    static QString AutoCompletar(const QString& Valor, const QString& Caracter, int Quantidade,
                                 const QString& Posicao);
    // The number's digits left-padded with "0" to nTamanho; a longer text is cut to its first
    // nTamanho characters.
    static QString IntToStrZero(qint32 nValor, int nTamanho);
    static QString IntToStrZero(qint64 nValor, int nTamanho);
    // x with Deci decimals ("." as separator), blanks removed, left-padded with "0" to Zeros
    // characters (a minus sign stays after the added zeros).
    static QString StrZero(double x, int Zeros, int Deci);
    // Text with every blank removed (inside too).
    static QString Alltrim(const QString& Text);
    // Clears Strings and fills it with the items of Input separated by Delimiter; one trailing
    // delimiter is ignored and empty items are kept. Line breaks in Input also separate items.
    static void Split(const Tstr1& Delimiter, const QString& Input, QStringList& Strings);
    // The items of ListaA missing from ListaB (compared without regard to case), sorted, each
    // followed by Delimiter.
    static QString SubListaAVersusListaB(const QString& ListaA, const QString& ListaB,
                                         const Tstr1& Delimiter);
    // Only the digits 0 to 9.
    static QString SomenteNumeros(const QString& Valor);
    // Upper-cased, only the letters A to Z.
    static QString SomenteLetras(const QString& Valor);
    // Upper-cased, without the digits 0 to 9.
    static QString SomenteCaracteres(const QString& Valor);
    // The characters of Valor that occur in CaracteresValidos.
    static QString SomenteCaracteresValidos(const QString& Valor, const QString& CaracteresValidos);
    // Lower-cased, then the first letter and every letter after a blank, ', ", -, . or (
    // upper-cased (letters a to z only).
    static QString MixCase(const QString& InString);
    // Trimmed and lower-cased, then the first letter and every letter after a blank upper-cased
    // (letters a to z only).
    static QString PrimeiraLetraMaiuscula(const QString& Texto);
    // Digits and A to Z stay, a to z become capitals, accented letters lose their accent
    // (keeping their case), anything else becomes a blank.
    static QString TrocarCaractereEspecial(const QString& AValue);
    // Every CR LF replaced by one blank.
    static QString RemoverEnterSQL(const QString& strSQL);
    // Every "," and "." removed.
    static QString RemoverPontoOuVirgula(const QString& value);
    // Every ".", "-" and "/" removed.
    static QString LimpaCNPJ(const QString& cnpj);
    // The "none" code of the combos (-1) turned into nothing: 0 or an empty text.
    static qint64 ValidaNenhum(qint64 Valor);
    static QString ValidaNenhum(const QString& Valor);
    // The integer value of the text; 0 when it is blank or not an integer.
    static qint64 StringVaziaToInt(const QString& Valor);
    // True when the text is a number in the system's format (decimal comma).
    static bool StrIsFloat(const QString& S);
    // The number formatted by the mask Format with "." as decimal separator (and "," between
    // thousands).
    static QString FloatToStrComPontoDecimal(double Value, const QString& Format);
    // The number's shortest text, its decimals completed with "0" up to Decimais digits, then
    // every SeparadorDecimal removed: a number with implied decimals for fixed-width files.
    static QString FormatarDecimais(double Valor, int Decimais, const QString& SeparadorDecimal);
    // "DDMMYYYY" (left-padded with "0" to 8 characters) written "DD/MM/YYYY".
    static QString AdicionarBarraData8Dig(const QString& Data8Dig);
    // Text with a final "/" appended when it does not already end in one (local paths and FTP
    // addresses alike).
    static QString IncluirBarraFinalPath(const QString& Text, bool IsFTP);
    // An amount in words; not written: always an empty text.
    static QString ValorPorExtenso(const Currency& Valor);

    // ---- Numbers and rounding -----------------------------------------------------------------

    // The system's rounding: cut to dec + 1 decimals, then round to dec decimals, ties to even.
    static double Arredondar(double Valor, int dec);
    // Rounding by ABNT NBR 5891 to Digits decimals.
    static double RoundABNT5891(double AValue, int Digits);
    // tipo_round 0 cuts to casas_decimais decimals, 1 rounds by ABNT NBR 5891, 9 rounds to two
    // decimals half away from zero; any other kind gives 0.
    static Currency arredondar_por_ecf(double valor, int tipo_round, int casas_decimais);
    // Completes Valor from a percentage (2 decimals) or the percentage from Valor (4 decimals).
    static void CalculaPercentualValor(double& principal, double& percentual, double& Valor);
    // A random light colour as 0xFFRRGGBB: red, green and blue each 127 plus 0 to 127.
    static quint32 PegarNovaCorRandomica();

    // ---- Dates --------------------------------------------------------------------------------

    static int PegarDiaDaData(const QDate& Data);
    static int PegarMesDaData(const QDate& Data);
    static int PegarAnoDaData(const QDate& Data);
    // The first day of the date's month (a null date gives a null date).
    static QDate PegarPrimeiroDiaMes(const QDate& dData);
    // The first day of the month; a month outside 1 to 12 raises EVorstalError.
    static QDate PegarPrimeiroDiaMes(int Mes, int Ano);
    // The last day of the month; a month outside 1 to 12 raises EVorstalError.
    static QDate PegarUltimoDiaMes(int Mes, int Ano);
    // The last day of the date's month (a null date gives a null date).
    static QDate PegarUltimoDiaMes(const QDate& dData);
    static void PegarUltimoDiaMes(const QDate& dData, QDate& NovaData);
    static bool AnoBissexto(int Ano);
    // Days of the month; 0 for a month outside 1 to 12.
    static int DiasPorMes(int Ano, int Mes);
    // "Janeiro".."Dezembro"; anything else "Mês não encontrado".
    static QString MesInteiroToString(int Mes);
    // Clears both lists and adds to each the two-digit days "01" up to the month's last day.
    static void MontarComboDiasMes(int Mes, int Ano, QStringList& Combo, QStringList& Valores);

    // ---- Datasets -----------------------------------------------------------------------------

    // "0" when Valor is empty and Campo is a float or currency field; Valor otherwise.
    static QString StringToValor(const QString& Valor, const TField* Campo);
    // Rebuilds ADataSet (nothing when it is null) with one field per entry, empty and open: an
    // existing structure and its rows are dropped first. Integer kinds get size 0.
    static void CriaDataSet(TClientDataSet* ADataSet, const TArrayFields& ArrayFields);
    // Every float and currency field shows "#,##0.00" and edits "0.00".
    static void FormatarCamposFloat(TClientDataSet* DataSet);

    // ---- Debugging dumps ----------------------------------------------------------------------

    // True when the SQL debugging dumps are switched on: the environment variable
    // LEDRAVON_DEBUG_SQL holds a value other than "0".
    static bool IDECarregado();
    // Saves strSQL as a Windows-1252 text file strFile (CR LF line ends, a final line break) in
    // strPath, or in SQL/ of the current folder when strPath is empty. The folder is created
    // when missing (failing to create it raises EVorstalError); false when saving fails.
    static bool SaveSQLtoFileText(const QString& strSQL, const QString& strPath,
                                  const QString& strFile);

    // ---- Files, folders, processes, windows ---------------------------------------------------

    // The handlers the user interface installs.
    static TGanchosInterface& Ganchos();
    // A top-level window with that class and title exists (through the interface handler).
    static bool JanelaExiste(const QString& Classe, const QString& Janela);
    // Number of lines of the text file; EVorstalError when it cannot be opened.
    static qint64 ContarLinhasArquivoTexto(const QString& FileName);
    // Deletes every file of Diretorio matching NomeArquivo (a name or a mask with * and ?),
    // then beeps (when the interface installed a beep). Returns an empty text.
    static QString DeletarArquivo(const QString& NomeArquivo, const QString& Diretorio);
    // Sets or clears the file's read-only state as the kind names (hidden and system have no
    // counterpart here); false when the file is missing or its permissions cannot be changed.
    static bool AlterarAtributoArquivo(const QString& Arquivo, TAtributoArq Atributo);
    // Creates the folder with all missing parents; false when it could not be created.
    static bool CriarPasta(const QString& Path);
    // A running process's program file is named Nome (compared without regard to case).
    static bool VerficarAplicativoEmExecucao(const QString& Nome);
    // Opens a document or web address (through the interface handler).
    static bool JumpTo(const QString& aAdress);
    // Returns freed memory to the operating system, then lets the event loop run once.
    static void TrimAppMemorySize();
    // Returns freed memory to the operating system and nothing more (for timers, which must not
    // run the event loop inside it).
    static void LiberarMemoriaLivre();

    // ---- Streams, pictures and encodings ------------------------------------------------------

    // A := every byte of the stream, read from position 0.
    static void StreamToByteArray(QIODevice* Stream, QByteArray& A);
    // The stream's content := A.
    static void ByteArrayToStream(const QByteArray& A, QIODevice* Stream);
    // V := the stream's bytes (a QByteArray).
    static void StreamToVariant(QIODevice* Stream, QVariant& V);
    // The stream's content := the bytes of V; V must hold a QByteArray, otherwise EVorstalError.
    static void VariantToStream(const QVariant& V, QIODevice* Stream);
    // Base64 of the picture as it saves itself; empty for no picture.
    static QString ImageToString(const QVariant& pPicture);
    // A new picture of the given format from the Base64 text; a null QVariant for an empty text.
    static QVariant StringToImage(const QString& pDataString, TbasFormatImage pFormatImage);
    // The picture file's bytes (a QByteArray).
    static QVariant ConverteImagemStream(const QString& PathImagem);
    // The decoded bytes as Windows-1252 text.
    static QString BinToString(const QString& PathBin);
    // Creates or overwrites the file with the decoded bytes; EVorstalError when it fails.
    static void StringToBin(const QString& strBin, const QString& PathBinDestino);
    // Base64 (MIME alphabet, no line breaks) of the text as 7-bit ASCII, and the inverse.
    static QString Base64Encode(const QString& Text);
    static QString Base64Decode(const QString& Text);
    // Base64 of the text's Windows-1252 bytes (accented letters kept), and the inverse.
    static QString Base64EncodeWin1252(const QString& Text);
    static QString Base64DecodeWin1252(const QString& Text);
    // MD5 of the text as 7-bit ASCII ("?" for other characters): 32 upper-case hex digits.
    static QString MD5(const QString& Texto);
    // MD5 of the file's bytes: 32 upper-case hex digits; EVorstalError when it cannot be read.
    static QString MD5File(const QString& FileName);

    // ---- Password scrambler (the INI file's passwords) ----------------------------------------

    // The scrambled form of Valor under chave: three decimal digits per character.
    static QString Criptografar(const QString& Valor, quint16 chave);
    // The inverse of Criptografar; a text not made of three-digit groups raises EVorstalError.
    static QString Descriptografar(const QString& Valor, quint16 chave);
    // Each character's Windows-1252 code in three decimal digits, all joined.
    static QString CryptToChar(const QString& Valor);
    // The inverse of CryptToChar; a text not made of three-digit groups raises EVorstalError.
    static QString CharToCrypt(const QString& Valor);
};
