unit DemoIntf; // Imported from GELLO package Demo <now>

interface

uses qzOCLIntf, BaseIntf;

type
  IPatient = interface;
  ISequence_Patient = interface;
  IWard = interface;
  ICS = ICD;

  ICD = interface(IOCLAny)
  ['{<guid>}']
  // properties
    function Getcode: IOCLString;
    procedure Setcode(Value: IOCLString);
    property code: IOCLString read Getcode write Setcode;
  end;

  INote = interface(IOCLAny)
  ['{<guid>}']
  end;

  IPatient = interface(IOCLAny)
  ['{<guid>}']
  // properties
    function Getage: IOCLInteger;
    function Getstatus: ICS;
    function Getnames: ISequence_String;
    function Getnote: IOCLAny;
    procedure Setage(Value: IOCLInteger);
    procedure Setstatus(Value: ICS);
    procedure Setnames(Value: ISequence_String);
    procedure Setnote(Value: IOCLAny);
    property age: IOCLInteger read Getage write Setage;
    property status: ICS read Getstatus write Setstatus;
    property names: ISequence_String read Getnames write Setnames;
    property note: IOCLAny read Getnote write Setnote;
  // methods
    function ageOn(day: IOCLString): IOCLInteger; overload; stdcall;
    function ageOn: IOCLInteger; overload; stdcall;
    procedure admit(ward: IWard; reason: IOCLAny); stdcall;
    function find: IPatient; stdcall;
  end;

  ISequence_Patient = interface(IOCLSequence)
  ['{<guid>}']
    function GetItems(Index: Integer): IPatient;
    procedure SetItems(Index: Integer; Value: IPatient);
    property Items[Index: Integer]: IPatient read GetItems write SetItems; default;
  end;

  IWard = interface
  ['{<guid>}']
  // properties
    function Getpatients: ISequence_Patient;
    procedure Setpatients(Value: ISequence_Patient);
    property patients: ISequence_Patient read Getpatients write Setpatients;
  // methods
    function f(a: IOCLInteger; b: IOCLReal): IOCLBoolean; stdcall;
    function g: IOCLBoolean; stdcall;
    function f: IOCLBoolean; stdcall;
  end;

implementation

end.
